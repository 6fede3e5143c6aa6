#include "cloud/HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <iterator>
#include <list>
#include <thread>
#include <vector>

#include "cloud/HttpConnection.h"

namespace cloud {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct HttpServer::Impl {
    Impl(HttpLimits limits, Handler handler, ErrorReply errorReply, Observer observer, RunsInline runsInline,
         TakesLater takesLater)
        : workers(static_cast<std::size_t>(std::max(1, limits.workers))),
          context{limits,
                  std::move(handler),
                  std::move(errorReply),
                  std::move(observer),
                  std::move(runsInline),
                  std::move(takesLater),
                  workers},
          ios(static_cast<std::size_t>(std::max(1, limits.ioThreads))),
          acceptor(ios.front()) {}

    // Each connection lives on one I/O thread's own context, so its handlers never run at once
    // without a strand, and the threads share no queue to contend for.
    asio::io_context& nextContext() {
        auto it = ios.begin();
        std::advance(it, static_cast<long>(nextIo++ % ios.size()));
        return *it;
    }

    void accept() {
        acceptor.async_accept(
            nextContext(), [this](boost::system::error_code ec, tcp::socket socket) {
                if (!acceptor.is_open()) return;
                if (!ec) {
                    boost::system::error_code ignored;
                    // Answers go out as soon as they are written: no Nagle wait for the client's ACK.
                    socket.set_option(tcp::no_delay(true), ignored);
                    const bool overCap = ++context.connections > context.limits.maxConnections;
                    std::make_shared<HttpConnection>(std::move(socket), context, overCap)->start();
                }
                accept();
            });
    }

    // Connections still queued in the I/O contexts when they are destroyed use the context: it must
    // outlive them.
    asio::thread_pool workers;
    HttpContext context;
    std::list<asio::io_context> ios;  // io_context can be neither copied nor moved
    std::size_t nextIo = 0;           // only the accepting thread touches it
    tcp::acceptor acceptor;
    std::atomic<bool> running{false};
    bool bound = false;
};

HttpServer::HttpServer(HttpLimits limits, Handler handler, ErrorReply errorReply, Observer observer,
                       RunsInline runsInline, TakesLater takesLater)
    : impl_(std::make_unique<Impl>(limits, std::move(handler), std::move(errorReply), std::move(observer),
                                   std::move(runsInline), std::move(takesLater))) {}

HttpServer::~HttpServer() {
    stop();
    impl_->workers.join();
    // An answer still to come posts to its connection's I/O context: the contexts must outlive it.
    std::unique_lock lock(impl_->context.answersMutex);
    impl_->context.answered.wait(lock, [this] { return impl_->context.answersToCome == 0; });
}

int HttpServer::bind(const std::string& address, int port) {
    boost::system::error_code ec;
    tcp::resolver resolver(impl_->ios.front());
    auto endpoints = resolver.resolve(address, std::to_string(port), tcp::resolver::passive, ec);
    if (ec || endpoints.empty()) return -1;
    tcp::endpoint endpoint = *endpoints.begin();
    tcp::acceptor& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    if (ec) return -1;
    // SO_REUSEADDR only lets a restarted server bind past connections still in TIME_WAIT; on Linux
    // it never lets a second server onto a port that one is listening on (SO_REUSEPORT would).
    acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        acceptor.close(ec);
        return -1;
    }
    impl_->bound = true;
    return acceptor.local_endpoint().port();
}

bool HttpServer::run() {
    if (!impl_->bound) return false;
    impl_->accept();
    impl_->running = true;
    std::vector<std::thread> extra;
    for (auto it = std::next(impl_->ios.begin()); it != impl_->ios.end(); ++it) {
        extra.emplace_back([&io = *it] {
            // Kept running while it has no connection yet.
            auto guard = asio::make_work_guard(io);
            io.run();
        });
    }
    impl_->ios.front().run();
    for (auto& t : extra) t.join();
    impl_->running = false;
    return true;
}

void HttpServer::stop() {
    asio::post(impl_->ios.front(), [this] {
        boost::system::error_code ignored;
        impl_->acceptor.close(ignored);
        for (auto& io : impl_->ios) io.stop();
    });
    if (!impl_->running) {
        for (auto& io : impl_->ios) io.stop();
    }
}

bool HttpServer::running() const {
    return impl_->running;
}

int HttpServer::openConnections() const {
    return impl_->context.connections;
}

}  // namespace cloud
