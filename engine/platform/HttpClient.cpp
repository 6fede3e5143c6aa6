/*
 * Runs each request's transfer on its own thread and brings the result back to the main thread
 * through the scheduler. send() files the transfer under a fresh id and starts the worker; the
 * worker posts its result, and deliver() finds the transfer by id, joins the thread and calls the
 * callback. The table of transfers belongs to the main thread, while the stop flag is shared with
 * the workers under the mutex.
 */
#include "engine/platform/HttpClient.h"

#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/CurlTransfer.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace ke {

namespace {

HttpClient* instance = nullptr;

}  // namespace

// Kept apart from HttpClient and shared, so that an answer queued for the main thread can tell whether
// the client it belongs to still exists: answers never reach a client that has shut down.
class HttpClient::Impl : public std::enable_shared_from_this<Impl> {
  public:
    explicit Impl(HttpClient* owner) : _owner(owner) {}

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void send(HttpRequest* request) {
        // Built before anything is recorded, so an exception here leaves no entry behind and no
        // extra reference on the request.
        auto curl = std::make_unique<CurlTransfer>(
            *request, request->getConnectTimeout().value_or(std::chrono::seconds(connectSeconds)),
            request->getTimeout().value_or(std::chrono::seconds(readSeconds)));
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        // Balanced by one release, in deliver() or in shutdown().
        request->retain();
        std::uint64_t id = ++_lastId;
        Transfer& transfer = _transfers[id];
        transfer.request = request;
        transfer.curl = std::move(curl);
        try {
            // The worker gets the transfer's own pointer, which stays valid when the table grows
            // and rehashes.
            transfer.worker = std::thread(&Impl::work, this, id, transfer.curl.get(), scheduler);
        } catch (const std::system_error& error) {
            // A thread that cannot start is reported like any failed exchange, so the callback
            // comes later and not from inside send(). Such a transfer has no thread, hence the
            // joinable() checks.
            post(scheduler, id, {.responseCode = 0, .data = {}, .error = error.what()});
        }
    }

    // Cancels what is in flight and waits for every worker, so none outlives the client.
    void shutdown() {
        {
            // Once this lock has been held, no worker posts any more: one that was posting has
            // finished, and later ones see the flag. It is let go before joining, because a
            // finishing worker needs it.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        // All are cancelled before the first join, so they wind down together instead of one after
        // another.
        for (auto& [id, transfer] : _transfers) transfer.curl->cancel();
        for (auto& [id, transfer] : _transfers) {
            if (transfer.worker.joinable()) transfer.worker.join();
            transfer.request->release();
        }
        _transfers.clear();
    }

    std::size_t inFlight() const { return _transfers.size(); }

    int connectSeconds = 30;
    int readSeconds = 60;

  private:
    struct Transfer {
        HttpRequest* request = nullptr;
        std::unique_ptr<CurlTransfer> curl;
        std::thread worker;
    };

    // Runs on the worker thread: touches nothing but its own transfer until it queues the answer.
    void work(std::uint64_t id, CurlTransfer* curl, Scheduler* scheduler) {
        CurlTransfer::Result result = curl->perform();
        std::lock_guard lock(_mutex);
        if (!_stopping) post(scheduler, id, std::move(result));
    }

    void post(Scheduler* scheduler, std::uint64_t id, CurlTransfer::Result result) {
        scheduler->performFunctionInMainThread(
            [client = weak_from_this(), id, result = std::move(result)]() mutable {
                // The locked pointer keeps this object alive until deliver() returns, even if the
                // callback destroys the client.
                if (auto self = client.lock()) self->deliver(id, std::move(result));
            });
    }

    void deliver(std::uint64_t id, CurlTransfer::Result result) {
        auto it = _transfers.find(id);
        if (it == _transfers.end()) return;
        // Taken out of the table before the callback runs, which may send new requests or shut the
        // client down. The request also no longer counts as in flight by then.
        Transfer transfer = std::move(it->second);
        _transfers.erase(it);
        if (transfer.worker.joinable()) transfer.worker.join();
        auto* response = new HttpResponse(transfer.request, result.responseCode, std::move(result.data),
                                          std::move(result.error));
        // The response holds its own reference, so the request outlives this release.
        transfer.request->release();
        // A copy: the callback may well replace the request's callback or shut the client down.
        HttpRequest::ResponseCallback callback = response->getHttpRequest()->getResponseCallback();
        if (callback) callback(_owner, response);
        response->release();
    }

    HttpClient* _owner;
    std::mutex _mutex;
    bool _stopping = false;
    std::unordered_map<std::uint64_t, Transfer> _transfers;
    std::uint64_t _lastId = 0;
};

HttpClient* HttpClient::getInstance() {
    if (!instance) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    HttpClient* client = instance;
    // Cleared first, so the pointer never refers to a client that is being destroyed.
    instance = nullptr;
    delete client;
}

HttpClient::HttpClient() : _impl(std::make_shared<Impl>(this)) {}

HttpClient::~HttpClient() {
    _impl->shutdown();
}

void HttpClient::send(HttpRequest* request) {
    if (request) _impl->send(request);
}

std::size_t HttpClient::requestsInFlight() const {
    return _impl->inFlight();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    // Read when a request is sent, so transfers already running keep their old limit.
    _impl->connectSeconds = seconds;
}

int HttpClient::getTimeoutForConnect() const {
    return _impl->connectSeconds;
}

void HttpClient::setTimeoutForRead(int seconds) {
    _impl->readSeconds = seconds;
}

int HttpClient::getTimeoutForRead() const {
    return _impl->readSeconds;
}

}  // namespace ke
