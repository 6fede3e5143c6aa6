/*
 * Carries one accepted socket through a chain of asynchronous steps: read the header, read the
 * body, turn both into a plain request, get an answer, write it, then loop back or close. The
 * answer comes from one of three places: a callback that replies later, the handler run at once on
 * the connection's thread, or the handler run on a worker. Each path ends in the same write on the
 * connection's own executor, so the stream is never touched from a worker. Pending callbacks hold
 * a shared pointer to the connection, so it is destroyed once the last of them is gone.
 */
#include "cloud/HttpConnection.h"

#include <boost/asio/post.hpp>
#include <cctype>

#include "cloud/QueryString.h"

namespace cloud {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// The result borrows the message's memory and must not outlive it.
std::string_view view(beast::string_view text) {
    return std::string_view(text.data(), text.size());
}

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for bytes above 127.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isHeaderError(const beast::error_code& ec) {
    return ec == http::error::header_limit;
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket&& socket, HttpContext& context, bool overCap)
    : stream_(std::move(socket)), context_(context), overCap_(overCap) {
    // The peer may already have gone, in which case the lookup fails and the client is recorded as
    // "-".
    beast::error_code ec;
    auto peer = stream_.socket().remote_endpoint(ec);
    client_ = ec ? "-" : peer.address().to_string();
}

// Pairs with the increment made at accept, which counts connections over the cap too.
HttpConnection::~HttpConnection() {
    --context_.connections;
}

// Needs a shared_ptr that already owns the object, because the steps below call
// shared_from_this().
void HttpConnection::start() {
    if (overCap_) {
        // No request is read here, yet the observer called in write() uses the client and the
        // start time.
        request_.client = client_;
        started_ = std::chrono::steady_clock::now();
        write(context_.errorReply(503), false);
        return;
    }
    readHeader();
}

void HttpConnection::readHeader() {
    // A Beast parser handles a single message, so each request gets a new one. buffer_ is kept,
    // since it may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(context_.limits.maxHeader));
    parser_->body_limit(context_.limits.maxBody);
    // A kept-alive connection's wait for its next request counts against the header deadline too.
    stream_.expires_after(context_.limits.headerTimeout);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
}

void HttpConnection::onHeader(beast::error_code ec) {
    // The clock starts once the header is in, so idle time before a request is not measured but
    // the reading of its body is.
    started_ = std::chrono::steady_clock::now();
    request_ = HttpRequest{};
    request_.client = client_;
    if (ec) return refuse(ec);
    const auto& header = parser_->get();
    request_.method = std::string(header.method_string());
    if (header[http::field::expect].empty() || parser_->is_done()) return readBody();
    if (!beast::iequals(header[http::field::expect], "100-continue")) return readBody();
    // Held in a member because async_write only refers to the message, which must live until the
    // write completes.
    continue_ = std::make_shared<http::response<http::empty_body>>(http::status::continue_, header.version());
    stream_.expires_after(context_.limits.writeTimeout);
    http::async_write(stream_, *continue_,
                      [self = shared_from_this()](beast::error_code written, std::size_t) {
                          if (written) return self->close();
                          self->readBody();
                      });
}

void HttpConnection::readBody() {
    if (parser_->is_done()) return dispatch();
    stream_.expires_after(context_.limits.bodyTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onBody(ec); });
}

void HttpConnection::onBody(beast::error_code ec) {
    if (ec) return refuse(ec);
    dispatch();
}

// A request that could not be read whole: answered when the client is still there to hear it.
void HttpConnection::refuse(beast::error_code ec) {
    // The client has left, gone silent or been cut off, so these cases close without an answer.
    if (ec == http::error::end_of_stream || ec == asio::error::eof || ec == beast::error::timeout ||
        ec == asio::error::connection_reset || ec == asio::error::operation_aborted) {
        return close();
    }
    lingering_ = true;
    if (ec == http::error::body_limit) return write(context_.errorReply(413), false);
    if (isHeaderError(ec)) return write(context_.errorReply(431), false);
    write(context_.errorReply(400), false);
}

void HttpConnection::dispatch() {
    // No deadline runs while the answer is being made; write() sets the next one.
    stream_.expires_never();
    auto message = parser_->release();
    std::string_view target = view(message.target());
    size_t question = target.find('?');
    // For "/a?x=1" the question mark is at 2, giving path "/a" and query text "x=1". Without one,
    // substr(0, npos) takes the whole target.
    request_.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) {
        auto query = parseQuery(target.substr(question + 1));
        request_.queryValid = query.has_value();
        if (query) request_.query = std::move(*query);
    }
    for (const auto& field : message) {
        // Repeated headers stay separate entries, so headerCount() can tell a duplicate from a
        // single one.
        request_.headers.emplace(lower(view(field.name_string())), std::string(view(field.value())));
    }
    request_.body = std::move(message.body());
    const bool keepAlive = message.keep_alive();
    if (takenForLater(keepAlive)) return;
    if (context_.runsInline && context_.runsInline(request_)) return write(answer(), keepAlive);
    // The worker may read request_ without a lock because no read is pending and the next one
    // starts only after this answer is written.
    asio::post(context_.workers, [self = shared_from_this(), keepAlive] {
        HttpReply reply = self->answer();
        asio::post(self->stream_.get_executor(),
                   [self, keepAlive, reply = std::move(reply)]() mutable { self->write(std::move(reply), keepAlive); });
    });
}

bool HttpConnection::takenForLater(bool keepAlive) {
    if (!context_.takesLater) return false;
    // Counted before the offer, since the answer may arrive from another thread before takesLater
    // even returns.
    countAnswerToCome(+1);
    HttpServer::Respond respond = [self = shared_from_this(), keepAlive](HttpReply reply) mutable {
        answerLater(std::move(self), std::move(reply), keepAlive);
    };
    try {
        if (context_.takesLater(request_, respond)) return true;
    } catch (...) {
        // Going through respond also takes back the count made above.
        respond(context_.errorReply(500));
        return true;
    }
    countAnswerToCome(-1);
    return false;
}

// The answer may come from a thread of the store's: the connection goes to its own thread to be
// written, and the caller keeps no hold on it, so nothing of the server outlives ~HttpServer.
void HttpConnection::answerLater(std::shared_ptr<HttpConnection> self, HttpReply reply, bool keepAlive) {
    // Both are fetched before self is moved into the posted task.
    HttpContext& context = self->context_;
    auto executor = self->stream_.get_executor();
    asio::post(executor, [self = std::move(self), keepAlive, reply = std::move(reply)]() mutable {
        self->write(std::move(reply), keepAlive);
    });
    // Counted down only after the post: at zero the server's destructor may go on to destroy the
    // I/O contexts.
    std::lock_guard lock(context.answersMutex);
    if (--context.answersToCome == 0) context.answered.notify_all();
}

void HttpConnection::countAnswerToCome(int change) {
    std::lock_guard lock(context_.answersMutex);
    context_.answersToCome += change;
    if (context_.answersToCome == 0) context_.answered.notify_all();
}

HttpReply HttpConnection::answer() {
    try {
        // An exception must not leave a worker or I/O thread, so it becomes a 500.
        return context_.handler(request_);
    } catch (...) {
        return context_.errorReply(500);
    }
}

void HttpConnection::write(HttpReply reply, bool keepAlive) {
    response_ = std::make_shared<Response>(static_cast<http::status>(reply.status), 11);
    response_->set(http::field::content_type, reply.contentType);
    // set() replaces, so a Content-Type among these headers overrides the one above.
    for (const auto& [name, value] : reply.headers) response_->set(name, value);
    response_->body() = std::move(reply.body);
    response_->keep_alive(keepAlive);
    // Works out Content-Length from the body, so the body must be in place first.
    response_->prepare_payload();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    // Told before the write starts, so an answer counts even if sending it then fails.
    if (context_.observer) context_.observer(request_, reply.status, ms);
    stream_.expires_after(context_.limits.writeTimeout);
    http::async_write(stream_, *response_,
                      [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                          self->onWritten(keepAlive, ec);
                      });
}

void HttpConnection::onWritten(bool keepAlive, beast::error_code ec) {
    response_.reset();
    if (!ec && lingering_) return linger();
    if (ec || !keepAlive) return close();
    readHeader();
}

// Closing at once while the client still sends its refused body would reset the connection, and
// the reset can reach the client before the answer does. So the server stops sending, reads and
// drops what is still coming for a short while, and closes then.
void HttpConnection::linger() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    // Set once and not renewed by drain(), so the whole linger lasts at most two seconds.
    stream_.expires_after(std::chrono::seconds(2));
    drain();
}

void HttpConnection::drain() {
    stream_.async_read_some(asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                self->drained_ += n;
                                // With a maxBody of 1 MiB, reading stops once more than 2 MiB has
                                // been dropped.
                                if (ec || self->drained_ > 2 * self->context_.limits.maxBody)
                                    return self->close();
                                self->drain();
                            });
}

void HttpConnection::close() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
}

}  // namespace cloud
