#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cloud/HttpLimits.h"
#include "cloud/HttpMessage.h"

namespace cloud {

// An event-driven HTTP/1.1 server: a few I/O threads, each waiting on its own share of the
// connections, so a client that sends slowly only costs a socket, never a thread. Whole requests go
// to the handler on a pool of worker threads (it may wait on the database); the answer goes back on
// the connection's own I/O thread.
class HttpServer {
  public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;
    // The answer to a request the server refuses by itself (413, 431, 400, 503).
    using ErrorReply = std::function<HttpReply(int status)>;
    // Told of every answer sent, with the milliseconds from the whole request to its answer.
    using Observer = std::function<void(const HttpRequest&, int status, double ms)>;

    // Whether a request is quick and never waits (a read of a local file): it is answered on the
    // connection's own thread, which saves two thread switches.
    using RunsInline = std::function<bool(const HttpRequest&)>;
    // Sends the answer to a request that was taken to be answered later; callable from any thread, once.
    using Respond = std::function<void(HttpReply)>;
    // Offered every request on the connection's thread first: true when it took the request and will
    // answer it through `respond` (an upload queued for the store's own writer holds no thread while it
    // waits for its sync). The request stays valid until the answer is sent.
    using TakesLater = std::function<bool(const HttpRequest&, const Respond& respond)>;

    HttpServer(HttpLimits limits, Handler handler, ErrorReply errorReply, Observer observer,
               RunsInline runsInline = {}, TakesLater takesLater = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The bound port (a free one when port is 0), or -1 when the address cannot be bound. A port
    // that another server listens on is never shared.
    int bind(const std::string& address, int port);
    // Serves until stop(); false when nothing was bound.
    bool run();
    void stop();
    bool running() const;
    int openConnections() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cloud
