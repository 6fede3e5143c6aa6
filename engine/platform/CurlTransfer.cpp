#include "engine/platform/CurlTransfer.h"

#include <curl/curl.h>

#include <atomic>

#include "engine/platform/HttpRequest.h"

namespace ke {

namespace {

// curl's own timers end a wait sooner when a time-out is due; cancel() wakes it at once.
constexpr int kPollMilliseconds = 1000;

size_t appendData(char* data, size_t size, size_t count, void* target) {
    auto* received = static_cast<std::vector<char>*>(target);
    received->insert(received->end(), data, data + size * count);
    return size * count;
}

}  // namespace

class CurlTransfer::State {
public:
    State(const HttpRequest& request, std::chrono::milliseconds connectTimeout,
          std::chrono::milliseconds timeout)
        : url_(request.getUrl()),
          data_(request.getRequestData()),
          easy_(curl_easy_init()),
          multi_(curl_multi_init()) {
        for (const std::string& header : request.getHeaders()) {
            headers_ = curl_slist_append(headers_, header.c_str());
        }
        if (easy_) configure(request.getRequestType(), connectTimeout, timeout);
    }

    ~State() {
        if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
        curl_multi_cleanup(multi_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Result perform() {
        Result result;
        if (!easy_ || !multi_) {
            result.error = "cannot start the transfer";
            return result;
        }
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &result.data);
        curl_multi_add_handle(multi_, easy_);
        result.error = run();
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result.responseCode);
        if (result.error.empty() && (result.responseCode < 200 || result.responseCode >= 300)) {
            result.error = "HTTP " + std::to_string(result.responseCode);
        }
        return result;
    }

    void cancel() {
        cancelled_ = true;
        if (multi_) curl_multi_wakeup(multi_);
    }

private:
    void configure(HttpRequest::Type type, std::chrono::milliseconds connectTimeout,
                   std::chrono::milliseconds timeout) {
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Cloud saves travel over these connections: a server whose certificate does not check out is never
        // spoken to.
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Kelvane");
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, appendData);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        if (type == HttpRequest::Type::POST) {
            curl_easy_setopt(easy_, CURLOPT_POST, 1L);
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data_.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, data_.data());
        } else {
            curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        }
    }

    // Drives the exchange to its end; returns the error text, empty when the transfer itself succeeded.
    std::string run() {
        int running = 1;
        while (running > 0) {
            if (cancelled_) return "cancelled";
            CURLMcode status = curl_multi_perform(multi_, &running);
            if (status == CURLM_OK && running > 0) {
                status = curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
            }
            if (status != CURLM_OK) return curl_multi_strerror(status);
        }
        return outcome();
    }

    std::string outcome() {
        CURLcode code = CURLE_OK;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg == CURLMSG_DONE) code = message->data.result;
        }
        if (code == CURLE_OK) return {};
        return errorText_[0] ? errorText_ : curl_easy_strerror(code);
    }

    std::string url_;
    std::string data_;
    CURL* easy_;
    CURLM* multi_;
    curl_slist* headers_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
    std::atomic<bool> cancelled_ = false;
};

CurlTransfer::CurlTransfer(const HttpRequest& request, std::chrono::milliseconds connectTimeout,
                           std::chrono::milliseconds timeout)
    : state_(std::make_unique<State>(request, connectTimeout, timeout)) {}

CurlTransfer::~CurlTransfer() = default;

CurlTransfer::Result CurlTransfer::perform() { return state_->perform(); }

void CurlTransfer::cancel() { state_->cancel(); }

}  // namespace ke
