/*
 * Drives the HTTP client against a real loopback server and checks what reaches a request's
 * callback. A test builds a request whose callback copies the response into a local Answer, sends
 * it, then steps the Director's main loop until the answer is in. The server answers on threads of
 * its own and parks "/hold" requests on a condition variable, so a test can keep a request open as
 * long as it needs. After the test body the client is destroyed first, and the server goes last,
 * with the fixture.
 */
#include "engine/platform/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Director.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace ke {
namespace {

using namespace std::chrono_literals;

// KE_TEST_DIR has to be defined by the build as a string literal, so the path does not depend on
// the working directory.
std::string fixture(const std::string& name) {
    return std::string(KE_TEST_DIR) + "/fixtures/http/" + name;
}

// A real server on an ephemeral loopback port. "/echo" answers with what it was sent; "/gone" is a 404;
// "/hold" keeps the request open until the test lets go.
class LocalServer {
  public:
    // Takes the server ready-made so that a TLS one can get the same routes. The port is bound
    // before the listener thread starts, and the constructor returns only once that thread is
    // listening or has given up, so url() can be used at once.
    explicit LocalServer(std::unique_ptr<httplib::Server> server) : _server(std::move(server)) {
        // The length stands before the body, so a body cut at a zero byte shows up as a mismatch.
        // A POST of {"gold":120} with the header value "tower" gives POST|tower|12|{"gold":120}.
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + "|" + request.get_header_value("X-Kelvane") + "|" +
                                     std::to_string(request.body.size()) + "|" + request.body,
                                 "text/plain");
        };
        _server->Get("/echo", echo);
        _server->Post("/echo", echo);
        _server->Get("/gone", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("gone", "text/plain");
        });
        _server->Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            // Counted under the lock before the wait begins, so a heldRequests() of 1 proves that
            // the request has reached this handler.
            ++_held;
            // The wait gives up the mutex while it sleeps. The predicate lets a request that comes
            // in after _letGo was set pass straight through.
            _released.wait(lock, [this] { return _letGo; });
            response.set_content("late", "text/plain");
        });
        _port = _server->bind_to_any_port("127.0.0.1");
        _listener = std::thread([this] {
            _server->listen_after_bind();
            // Set however listening ends, so a server that failed to start cannot leave the
            // constructor spinning.
            _listenerDone = true;
        });
        // stop() is a no-op until the listen loop runs, so the destructor could otherwise wait for ever.
        while (!_server->is_running() && !_listenerDone) std::this_thread::yield();
    }

    // The order matters: parked handlers are let go first, because the listen loop does not finish
    // while one of them is still blocked, and join() would then hang.
    ~LocalServer() {
        {
            std::lock_guard lock(_mutex);
            _letGo = true;
        }
        _released.notify_all();
        _server->stop();
        _listener.join();
    }

    std::string url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Locks because the count is written on the server's threads while the test thread polls it.
    int heldRequests() {
        std::lock_guard lock(_mutex);
        return _held;
    }

  private:
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::atomic<bool> _listenerDone{false};
    // Started in the constructor's body, when the mutex and the condition variable declared below
    // are already built, so handlers may use them.
    std::thread _listener;
    std::mutex _mutex;
    std::condition_variable _released;
    int _held = 0;
    bool _letGo = false;
};

// A loopback port with nobody listening on it.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which asks the kernel to pick a free one; getsockname()
    // then tells which. The socket is bound but never listens.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Filled in by the callback. The code starts at -1 because 0 is a real result, the one for a
// connection that was refused.
struct Answer {
    bool arrived = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    bool onMainThread = false;
};

class HttpClientTest : public ::testing::Test {
  protected:
    // The test's Answer objects are gone by now, so no frame may run before the client is
    // destroyed: a late callback would write through a dangling reference.
    void TearDown() override {
        HttpClient::destroyInstance();
        Director::getInstance()->reset();
    }

    // The callback keeps a reference to the answer, which must outlive the request. The calling
    // thread's id is taken here as the main one, so call this from the test's own thread.
    HttpRequest* request(HttpRequest::Type type, const std::string& url, Answer& answer) {
        HttpRequest* request = HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url);
        request->setResponseCallback(
            [&answer, main = std::this_thread::get_id()](HttpClient*, HttpResponse* response) {
                answer.arrived = true;
                answer.onMainThread = std::this_thread::get_id() == main;
                answer.succeeded = response->isSucceed();
                answer.code = response->getResponseCode();
                answer.body = response->getResponseDataString();
                answer.error = response->getErrorBuffer();
                answer.tag = response->getHttpRequest()->getTag();
            });
        return request;
    }

    // Runs frames at a fixed step until the answer is in; the bound only keeps a broken client from
    // hanging the suite.
    bool pumpUntil(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + 20s;
        // The condition is checked before the first frame, so one that already holds runs no frame
        // at all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }

    // The answer must be the same object that was given to request(), since this waits for its
    // arrived flag.
    Answer sendAndWait(HttpRequest* request, Answer& answer) {
        HttpClient::getInstance()->send(request);
        EXPECT_FALSE(answer.arrived) << "answers come in a frame, never inside send()";
        EXPECT_TRUE(pumpUntil([&] { return answer.arrived; }));
        EXPECT_TRUE(answer.onMainThread);
        return answer;
    }

    // Each test gets its own server and port. As a member it outlives TearDown(), so the client is
    // shut down while the server is still up.
    LocalServer server{std::make_unique<httplib::Server>()};
};

struct ExchangeCase {
    const char* name;
    HttpRequest::Type type;
    std::string body;
    std::string expected;
};

class HttpExchangeTest : public HttpClientTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(HttpExchangeTest, HeadersAndBodyGoOutAndTheAnswerComesBackOnTheMainThread) {
    const ExchangeCase& exchange = GetParam();
    Answer answer;
    HttpRequest* sent = request(exchange.type, server.url("/echo"), answer);
    sent->setHeaders({"X-Kelvane: tower", "Content-Type: application/octet-stream"});
    // Pointer and length are passed together, so zero bytes inside the body survive.
    sent->setRequestData(exchange.body.data(), exchange.body.size());
    sent->setTag("save");
    sendAndWait(sent, answer);
    EXPECT_TRUE(answer.succeeded) << answer.error;
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.body, exchange.expected);
    EXPECT_EQ(answer.error, "");
    // The tag is read through the response's own request, which shows that an answer leads back to
    // what was sent.
    EXPECT_EQ(answer.tag, "save");
}

// The binary case needs explicit lengths, as a plain literal would stop at the zero byte:
// "POST|tower|3|" is 13 characters and the body 3 more, hence 16.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, HttpExchangeTest,
    ::testing::Values(ExchangeCase{"Get", HttpRequest::Type::GET, "", "GET|tower|0|"},
                      ExchangeCase{"PostJson", HttpRequest::Type::POST, R"({"gold":120})",
                                   R"(POST|tower|12|{"gold":120})"},
                      ExchangeCase{"PostBinary", HttpRequest::Type::POST, std::string("a\0b", 3),
                                   std::string("POST|tower|3|a\0b", 16)},
                      ExchangeCase{"PostEmpty", HttpRequest::Type::POST, "", "POST|tower|0|"}),
    [](const auto& info) { return info.param.name; });

TEST_F(HttpClientTest, ErrorStatusIsAFailureThatKeepsCodeAndBody) {
    Answer answer;
    sendAndWait(request(HttpRequest::Type::GET, server.url("/gone"), answer), answer);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.code, 404);
    EXPECT_EQ(answer.body, "gone");
    EXPECT_EQ(answer.error, "HTTP 404");
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailureWithErrorText) {
    Answer answer;
    std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/echo";
    sendAndWait(request(HttpRequest::Type::GET, url, answer), answer);
    EXPECT_FALSE(answer.succeeded);
    // No HTTP status was ever received, so the code is 0 rather than the -1 an untouched Answer
    // holds.
    EXPECT_EQ(answer.code, 0);
    EXPECT_NE(answer.error, "");
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    Answer answer;
    HttpRequest* slow = request(HttpRequest::Type::GET, server.url("/hold"), answer);
    // Far below the 20 seconds pumpUntil() allows, so the request's own limit is what ends the
    // wait.
    slow->setTimeout(200ms);
    sendAndWait(slow, answer);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_NE(answer.error.find("timed out"), std::string::npos) << answer.error;
}

TEST_F(HttpClientTest, ClientDefaultTimeoutAppliesToRequestsWithoutTheirOwn) {
    HttpClient::getInstance()->setTimeoutForRead(1);
    Answer answer;
    sendAndWait(request(HttpRequest::Type::GET, server.url("/hold"), answer), answer);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_NE(answer.error.find("timed out"), std::string::npos) << answer.error;
}

TEST_F(HttpClientTest, UnsupportedSchemeIsRefused) {
    Answer answer;
    // The path names a file that usually exists, so the empty body shows that it was not read.
    sendAndWait(request(HttpRequest::Type::GET, "file:///etc/passwd", answer), answer);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.body, "");
    EXPECT_NE(answer.error, "");
}

TEST_F(HttpClientTest, ServerWithUntrustedCertificateIsRefused) {
    // This server has the same routes, so "/echo" would answer normally if the client accepted the
    // certificate.
    LocalServer secure(
        std::make_unique<httplib::SSLServer>(fixture("cert.pem").c_str(), fixture("key.pem").c_str()));
    Answer answer;
    sendAndWait(request(HttpRequest::Type::GET, secure.url("/echo", "https"), answer), answer);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.body, "");
    EXPECT_NE(answer.error.find("certificate"), std::string::npos) << answer.error;
}

TEST_F(HttpClientTest, ShuttingDownCancelsRequestsInFlightWithoutCallingBack) {
    Answer held;
    Answer quick;
    HttpClient::getInstance()->send(request(HttpRequest::Type::GET, server.url("/hold"), held));
    ASSERT_TRUE(pumpUntil([&] { return server.heldRequests() == 1; }));
    // This one is either still in flight or already queued for the main thread when the client goes.
    HttpClient::getInstance()->send(request(HttpRequest::Type::GET, server.url("/echo"), quick));
    // The server lets "/hold" go only in its destructor, so this has to return without waiting for
    // an answer.
    HttpClient::destroyInstance();
    // Gives anything still queued for the main thread ten chances to run.
    for (int frame = 0; frame < 10; ++frame) Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(held.arrived);
    EXPECT_FALSE(quick.arrived);
}

TEST_F(HttpClientTest, CallbackMaySendAgainAndShutTheClientDown) {
    Answer first;
    Answer second;
    HttpRequest* followUp = request(HttpRequest::Type::GET, server.url("/echo"), second);
    // Replaces the callback that request() installed. It destroys the client from inside one of
    // the client's own callbacks, which has to be allowed.
    followUp->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        second.arrived = true;
        second.succeeded = response->isSucceed();
        HttpClient::destroyInstance();
    });
    // Kept past the first frame's autorelease until the opening answer sends it.
    followUp->retain();
    HttpRequest* opening = request(HttpRequest::Type::GET, server.url("/echo"), first);
    opening->setResponseCallback([&, followUp](HttpClient* client, HttpResponse*) {
        first.arrived = true;
        client->send(followUp);
        // Gives back the reference taken by retain(), and only after send() has been handed the
        // request.
        followUp->release();
    });
    HttpClient::getInstance()->send(opening);
    ASSERT_TRUE(pumpUntil([&] { return second.arrived; }));
    EXPECT_TRUE(first.arrived);
    EXPECT_TRUE(second.succeeded);
}

}  // namespace
}  // namespace ke
