/*
 * Runs one HTTP exchange and blocks the caller until it ends. The constructor copies the request
 * and sets up curl, perform() drives the transfer and collects the body, status and error text,
 * and cancel() may come from another thread to end the wait early. A multi handle carries the
 * single transfer because its poll can be woken from outside.
 */
#include "engine/platform/CurlTransfer.h"

#include <curl/curl.h>

#include <atomic>

#include "engine/platform/CurlLibrary.h"
#include "engine/platform/HttpRequest.h"

namespace ke {

namespace {

// curl's own timers end a wait sooner when a time-out is due; cancel() wakes it at once.
constexpr int kPollMilliseconds = 1000;

// Called by curl for each piece of the body as it arrives. Returning any other count than the one
// received would make curl abort the transfer.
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
        : _curl(CurlLibrary::get()),
          _url(request.getUrl()),
          _data(request.getRequestData()),
          _easy(_curl ? _curl->easy_init() : nullptr),
          _multi(_curl ? _curl->multi_init() : nullptr) {
        // Without the library the object still exists, and perform() reports why it could not be
        // loaded.
        if (!_curl) return;
        for (const std::string& header : request.getHeaders()) {
            // Returns the head of the list, which has to be kept for the next append and for
            // freeing.
            _headers = _curl->slist_append(_headers, header.c_str());
        }
        if (_easy) configure(request.getRequestType(), connectTimeout, timeout);
    }

    // The easy handle leaves the multi handle before either is cleaned up. The headers go last,
    // because curl refers to the list without copying it.
    ~State() {
        if (!_curl) return;
        if (_multi && _easy) _curl->multi_remove_handle(_multi, _easy);
        _curl->multi_cleanup(_multi);
        _curl->easy_cleanup(_easy);
        _curl->slist_free_all(_headers);
    }

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Result perform() {
        Result result;
        if (!_curl) {
            result.error = CurlLibrary::loadError();
            return result;
        }
        if (!_easy || !_multi) {
            result.error = "cannot start the transfer";
            return result;
        }
        // Points curl at a local, which works because run() finishes the exchange before perform()
        // returns.
        _curl->easy_setopt(_easy, CURLOPT_WRITEDATA, &result.data);
        _curl->multi_add_handle(_multi, _easy);
        result.error = run();
        _curl->easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
        // Redirects are not followed, so a 302 ends up as "HTTP 302". The body received stays in
        // the result even then, and a transfer error takes precedence over the status.
        if (result.error.empty() && (result.responseCode < 200 || result.responseCode >= 300)) {
            result.error = "HTTP " + std::to_string(result.responseCode);
        }
        return result;
    }

    void cancel() {
        // The flag is set before the wake-up, so the loop finds it when the poll returns. curl
        // allows multi_wakeup from another thread.
        _cancelled = true;
        if (_multi) _curl->multi_wakeup(_multi);
    }

  private:
    void configure(HttpRequest::Type type, std::chrono::milliseconds connectTimeout,
                   std::chrono::milliseconds timeout) {
        _curl->easy_setopt(_easy, CURLOPT_URL, _url.c_str());
        _curl->easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for its time-outs, which would disturb a program with
        // several threads.
        _curl->easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        // Cloud saves travel over these connections: a server whose certificate does not check out is never
        // spoken to.
        _curl->easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 demands that the certificate also names the host being contacted.
        _curl->easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
        _curl->easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
        _curl->easy_setopt(_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        _curl->easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
        _curl->easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "");
        _curl->easy_setopt(_easy, CURLOPT_USERAGENT, "Kelvane");
        _curl->easy_setopt(_easy, CURLOPT_WRITEFUNCTION, appendData);
        _curl->easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorText);
        if (type == HttpRequest::Type::POST) {
            _curl->easy_setopt(_easy, CURLOPT_POST, 1L);
            // An explicit size lets the body contain zero bytes. curl does not copy what
            // POSTFIELDS points to, so _data must live as long as the transfer.
            _curl->easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_data.size()));
            _curl->easy_setopt(_easy, CURLOPT_POSTFIELDS, _data.data());
        } else {
            _curl->easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
        }
    }

    // Drives the exchange to its end; returns the error text, empty when the transfer itself succeeded.
    std::string run() {
        // Starts at 1 so that the first multi_perform takes place; curl then sets the count.
        int running = 1;
        while (running > 0) {
            if (_cancelled) return "cancelled";
            CURLMcode status = _curl->multi_perform(_multi, &running);
            if (status == CURLM_OK && running > 0) {
                // Waits only while something is running, so a finished transfer is not held up by
                // the poll.
                status = _curl->multi_poll(_multi, nullptr, 0, kPollMilliseconds, nullptr);
            }
            if (status != CURLM_OK) return _curl->multi_strerror(status);
        }
        return outcome();
    }

    // A failed transfer does not show in multi_perform's status; its result arrives as a message
    // in the queue.
    std::string outcome() {
        CURLcode code = CURLE_OK;
        int queued = 0;
        while (CURLMsg* message = _curl->multi_info_read(_multi, &queued)) {
            if (message->msg == CURLMSG_DONE) code = message->data.result;
        }
        if (code == CURLE_OK) return {};
        // The error buffer usually says more than the general text for the code, but curl may
        // leave it empty.
        return _errorText[0] ? _errorText : _curl->easy_strerror(code);
    }

    // Declaration order matters: _curl is initialised before _easy and _multi, which are created
    // through it.
    const CurlLibrary* _curl;
    std::string _url;
    std::string _data;
    CURL* _easy;
    CURLM* _multi;
    curl_slist* _headers = nullptr;
    char _errorText[CURL_ERROR_SIZE] = {};
    // Atomic because cancel() writes it while run() reads it on another thread.
    std::atomic<bool> _cancelled = false;
};

CurlTransfer::CurlTransfer(const HttpRequest& request, std::chrono::milliseconds connectTimeout,
                           std::chrono::milliseconds timeout)
    : _state(std::make_unique<State>(request, connectTimeout, timeout)) {}

CurlTransfer::~CurlTransfer() = default;

CurlTransfer::Result CurlTransfer::perform() {
    return _state->perform();
}

void CurlTransfer::cancel() {
    _state->cancel();
}

}  // namespace ke
