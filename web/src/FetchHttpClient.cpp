// ke::HttpClient in the browser: each request is one fetch of the browser's own, which needs no
// thread; its answer is queued for the start of the next frame, as the desktop's workers queue theirs,
// so callers see the same order of events on both.
#include <emscripten/fetch.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace ke {

namespace {

HttpClient* instance = nullptr;

// What a request ended with. A responseCode of 0 means no HTTP answer came; an empty error means
// success.
struct Answer {
    long responseCode = 0;
    std::vector<char> data;
    std::string error;
};

bool speaksHttp(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

// Each request has an entry in _transfers from send() until deliver() or shutdown() removes it.
// The browser reports to finished(), which copies the answer and hands it to post(); the scheduler
// later runs deliver(), which calls the request's callback. Fetches and queued functions hold only
// a weak pointer and an id, so either may outlast the client.
class HttpClient::Impl : public std::enable_shared_from_this<Impl> {
  public:
    explicit Impl(HttpClient* owner) : _owner(owner) {}

    void send(HttpRequest* request) {
        request->retain();
        // A fresh id for each send, starting at 1, keeps two sends of the same request object
        // apart: each has its own entry and its own reference.
        const std::uint64_t id = ++_lastId;
        Transfer& transfer = _transfers[id];
        transfer.request = request;
        if (!speaksHttp(request->getUrl())) {
            // The refusal goes through the queue like a real answer, so the callback never runs
            // inside send(). The entry has no fetch, which leaves shutdown() just the request to
            // release.
            post(id, {.responseCode = 0, .data = {}, .error = "only http and https are spoken"});
            return;
        }
        transfer.headers = splitHeaders(request->getHeaders());
        // Pointers are taken only once the list of strings is complete; adding a string later
        // could move the others and leave these dangling.
        for (const std::string& part : transfer.headers) transfer.headerPointers.push_back(part.c_str());
        // The fetch API finds the end of the header list by this null.
        transfer.headerPointers.push_back(nullptr);
        // The upload reads from this copy, which stays in the entry while the fetch runs.
        transfer.body = request->getRequestData();

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s",
                      request->getRequestType() == HttpRequest::Type::POST ? "POST" : "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.requestHeaders = transfer.headerPointers.data();
        if (request->getRequestType() == HttpRequest::Type::POST) {
            attr.requestData = transfer.body.data();
            attr.requestDataSize = transfer.body.size();
        }
        // The browser gives a request one limit for the whole exchange, connecting included.
        const auto limit = request->getTimeout().value_or(std::chrono::seconds(readSeconds));
        attr.timeoutMSecs = static_cast<unsigned long>(limit.count());
        // The tag belongs to the fetch until finished() takes it back.
        attr.userData = new Tag{weak_from_this(), id};
        attr.onsuccess = &Impl::finished;
        attr.onerror = &Impl::finished;
        transfer.fetch = emscripten_fetch(&attr, request->getUrl().c_str());
    }

    // Cancels what is in flight; a cancelled fetch never calls back.
    void shutdown() {
        for (auto& [id, transfer] : _transfers) {
            if (transfer.fetch) {
                delete static_cast<Tag*>(transfer.fetch->userData);
                emscripten_fetch_close(transfer.fetch);
            }
            // Balances the retain in send() for a request that deliver() has not reached.
            transfer.request->release();
        }
        // An answer already queued finds no entry any more, and deliver() drops it.
        _transfers.clear();
    }

    int connectSeconds = 30;
    int readSeconds = 60;

  private:
    struct Transfer {
        HttpRequest* request = nullptr;
        emscripten_fetch_t* fetch = nullptr;
        std::vector<std::string> headers;  // name, value, name, value, …
        std::vector<const char*> headerPointers;
        std::string body;
    };
    struct Tag {
        std::weak_ptr<Impl> client;
        std::uint64_t id;
    };

    // Turns "Accept: text/plain" into "Accept", "text/plain". A line without a colon is skipped,
    // and "X-Empty:" gives an empty value, so names and values stay paired.
    static std::vector<std::string> splitHeaders(const std::vector<std::string>& lines) {
        std::vector<std::string> parts;
        for (const std::string& line : lines) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            const auto value = line.find_first_not_of(' ', colon + 1);
            parts.push_back(line.substr(0, colon));
            parts.push_back(value == std::string::npos ? "" : line.substr(value));
        }
        return parts;
    }

    // Runs from the browser's event loop, on the one thread there is.
    static void finished(emscripten_fetch_t* fetch) {
        // Owning the tag here frees it even when the client is gone.
        std::unique_ptr<Tag> tag(static_cast<Tag*>(fetch->userData));
        Answer answer;
        answer.responseCode = fetch->status;
        // The bytes must be copied before the close below, which frees the fetch and its buffer.
        answer.data.assign(fetch->data, fetch->data + fetch->numBytes);
        if (fetch->status == 0) {
            answer.error = fetch->statusText[0] ? fetch->statusText : "no answer (network error or time-out)";
        } else if (fetch->status < 200 || fetch->status >= 300) {
            // A 404 becomes "HTTP 404"; the body received with it is still passed on.
            answer.error = "HTTP " + std::to_string(fetch->status);
        }
        emscripten_fetch_close(fetch);
        if (auto self = tag->client.lock()) {
            // The entry stays until delivery, so the closed fetch is cleared from it; otherwise a
            // shutdown() in between would close it a second time.
            if (auto it = self->_transfers.find(tag->id); it != self->_transfers.end()) it->second.fetch = nullptr;
            self->post(tag->id, std::move(answer));
        }
    }

    void post(std::uint64_t id, Answer answer) {
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [client = weak_from_this(), id, answer = std::move(answer)]() mutable {
                // Holding self keeps this object alive through deliver(), even if the callback
                // destroys the client.
                if (auto self = client.lock()) self->deliver(id, std::move(answer));
            });
    }

    void deliver(std::uint64_t id, Answer answer) {
        auto it = _transfers.find(id);
        if (it == _transfers.end()) return;
        HttpRequest* request = it->second.request;
        // The entry goes before the callback runs, so a callback that sends again or shuts down
        // cannot disturb this delivery.
        _transfers.erase(it);
        auto* response = new HttpResponse(request, answer.responseCode, std::move(answer.data),
                                          std::move(answer.error));
        // Gives back the reference taken in send(). From here on the request is reached through
        // the response.
        request->release();
        // A copy: the callback may well replace the request's callback or shut the client down.
        HttpRequest::ResponseCallback callback = response->getHttpRequest()->getResponseCallback();
        if (callback) callback(_owner, response);
        // A callback that wants to keep the response needs a reference of its own, since this one
        // ends here.
        response->release();
    }

    HttpClient* _owner;
    std::unordered_map<std::uint64_t, Transfer> _transfers;
    std::uint64_t _lastId = 0;
};

HttpClient* HttpClient::getInstance() {
    if (!instance) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    HttpClient* client = instance;
    // Cleared before the delete, so the pointer never refers to a client being destroyed; a later
    // getInstance() makes a new one with default time-outs.
    instance = nullptr;
    delete client;
}

// Impl must be owned by a shared_ptr, or weak_from_this() would yield empty pointers and answers
// would be lost.
HttpClient::HttpClient() : _impl(std::make_shared<Impl>(this)) {}

HttpClient::~HttpClient() {
    _impl->shutdown();
}

void HttpClient::send(HttpRequest* request) {
    if (request) _impl->send(request);
}

void HttpClient::setTimeoutForConnect(int seconds) {
    _impl->connectSeconds = seconds;
}

int HttpClient::getTimeoutForConnect() const {
    return _impl->connectSeconds;
}

// Read when a request is sent, so a change leaves fetches under way as they are. A request's own
// time-out takes precedence.
void HttpClient::setTimeoutForRead(int seconds) {
    _impl->readSeconds = seconds;
}

int HttpClient::getTimeoutForRead() const {
    return _impl->readSeconds;
}

}  // namespace ke
