#pragma once

#include <array>
#include <atomic>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <optional>

#include "cloud/HttpServer.h"

namespace cloud {

// What every connection of one server shares.
struct HttpContext {
    HttpLimits limits;
    HttpServer::Handler handler;
    HttpServer::ErrorReply errorReply;
    HttpServer::Observer observer;
    HttpServer::RunsInline runsInline;
    HttpServer::TakesLater takesLater;
    boost::asio::thread_pool& workers;
    std::atomic<int> connections{0};
    // Requests taken by takesLater whose answer has not been handed to their connection's thread yet.
    std::mutex answersMutex{};
    std::condition_variable answered{};
    int answersToCome = 0;
};

// One client connection: reads a request under the header and body deadlines, hands it to a worker,
// writes the answer and, when both sides want it, waits for the next request.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    // overCap: the server is full; the connection only answers 503 and closes.
    HttpConnection(boost::asio::ip::tcp::socket&& socket, HttpContext& context, bool overCap);
    ~HttpConnection();

    void start();

  private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void readHeader();
    void onHeader(boost::beast::error_code ec);
    void readBody();
    void onBody(boost::beast::error_code ec);
    void refuse(boost::beast::error_code ec);
    void dispatch();
    HttpReply answer();
    bool takenForLater(bool keepAlive);
    static void answerLater(std::shared_ptr<HttpConnection> self, HttpReply reply, bool keepAlive);
    void countAnswerToCome(int change);
    void write(HttpReply reply, bool keepAlive);
    void onWritten(bool keepAlive, boost::beast::error_code ec);
    void close();
    void linger();
    void drain();

    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    HttpContext& context_;
    bool overCap_;
    std::string client_;
    HttpRequest request_;
    std::chrono::steady_clock::time_point started_;
    std::shared_ptr<Response> response_;
    std::shared_ptr<boost::beast::http::response<boost::beast::http::empty_body>> continue_;
    bool lingering_ = false;  // the answer refused the request: read what the client still sends, then close
    std::size_t drained_ = 0;
    std::array<char, 16 * 1024> scratch_{};
};

}  // namespace cloud
