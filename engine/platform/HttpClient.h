#pragma once

#include <cstddef>
#include <memory>

namespace ke {

class HttpRequest;

// Sends HTTP requests, each on a worker thread of its own, and hands every answer to the request's
// callback on the main thread, at the start of a frame. Main thread only. When the client shuts down,
// requests still in flight are cancelled and their callbacks never run.
class HttpClient {
  public:
    static HttpClient* getInstance();
    static void destroyInstance();

    // Retains the request until its callback has run.
    void send(HttpRequest* request);
    // Requests sent whose callbacks have not run yet. A request counts from the moment it is sent, so
    // none in flight after a frame has drained the answers means nothing more is on its way.
    std::size_t requestsInFlight() const;

    // Defaults for requests that set no limits of their own, in seconds: establishing the connection,
    // and the whole exchange.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

  private:
    HttpClient();
    ~HttpClient();

    class Impl;
    std::shared_ptr<Impl> _impl;
};

}  // namespace ke
