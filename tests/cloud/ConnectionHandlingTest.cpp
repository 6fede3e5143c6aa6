// How the service treats connections: slow and silent clients, too many of them, a taken port,
// kept-alive connections, and requests an HTTP library would not send.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "CloudHarness.h"
#include "cloud/StoreFactory.h"

namespace cloudtest {
namespace {

using std::chrono::milliseconds;

// Each test starts a service over a scratch SQLite store and then speaks to it through raw
// sockets, where the test decides the exact bytes and their timing, and checks for an answer or a
// close. start() comes first in every test, because service_ and api_ are empty until it runs.
// Limits are set on a copy of the options before that call. Where ordinary players matter too, Api
// or authenticatedQuery() sends well-formed requests beside the raw ones.
class ConnectionHandlingTest : public ::testing::Test {
  protected:
    void start(const cloud::CloudOptions& options = testOptions()) {
        service_ = std::make_unique<RunningService>(store_.url, nullptr, options);
        api_ = std::make_unique<Api>(*service_);
    }

    // A request that needs the database and a token, as every game request does.
    int authenticatedQuery(const Session& s, int timeoutSeconds) {
        // A result without a response, such as a read timeout, becomes -1, which no HTTP status
        // equals, so a stalled service fails the comparison instead of hanging the test.
        auto client = service_->client();
        client.set_read_timeout(timeoutSeconds);
        auto r = client.Get(Api::kvTarget("query", "kelvaneDefense", s.uid, "user_info").c_str(),
                            {{"Authorization", "Bearer " + s.token}});
        return r ? r->status : -1;
    }

    // Members are destroyed in reverse order: api_ goes before the service it was built on, and
    // the store goes last.
    StoreUnderTest store_ = StoreUnderTest::make("sqlite");
    std::unique_ptr<RunningService> service_;
    std::unique_ptr<Api> api_;
};

TEST_F(ConnectionHandlingTest, HundredsOfSlowClientsDoNotHoldUpAPlayer) {
    start();
    // Registered before the slow clients connect, so only the requests after them are put to the
    // test.
    Session player = api_->newPlayer(uniqueName("slow"));
    // Each has sent half a header and goes quiet, as a client on a bad line (or an attacker) does.
    std::vector<std::unique_ptr<RawConnection>> slow;
    // The vector keeps all 300 sockets open to the end of the test, and the last header line has
    // no line end, so none of these requests is ever complete.
    for (int i = 0; i < 300; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service_->port()));
        ASSERT_TRUE(slow.back()->send("GET /api/player/kv/query HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    }
    EXPECT_EQ(authenticatedQuery(player, 5), 200);
    EXPECT_EQ(api_->get("/healthz").status, 200);
}

TEST_F(ConnectionHandlingTest, AHeaderThatDoesNotArriveInTimeClosesTheConnection) {
    cloud::CloudOptions options = testOptions();
    options.headerTimeoutMs = 300;
    start(options);
    RawConnection silent(service_->port());
    // One line end but no blank line: the header is still unfinished.
    ASSERT_TRUE(silent.send("GET /healthz HTTP/1.1\r\nHost: x\r\n"));
    EXPECT_TRUE(silent.closedWithin(milliseconds(5000)));

    // Trickling one byte at a time does not stretch the deadline: it covers the whole header.
    RawConnection trickle(service_->port());
    // The request is 243 bytes, so at 20 ms a byte it needs over 4.8 s against a 300 ms deadline.
    // A limit on the gap between reads would never fire, since 20 ms is well under 300.
    const std::string request =
        "GET /healthz HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(200, 'p') + "\r\n\r\n";
    bool closed = false;
    for (size_t i = 0; i < request.size() && !closed; ++i) {
        trickle.send(request.substr(i, 1));
        closed = trickle.closedWithin(milliseconds(20));
    }
    EXPECT_TRUE(closed) << "the whole header arrived over 4 s";
}

TEST_F(ConnectionHandlingTest, ABodyThatDoesNotArriveInTimeClosesTheConnection) {
    cloud::CloudOptions options = testOptions();
    options.bodyTimeoutMs = 300;
    start(options);
    RawConnection client(service_->port());
    // The header is complete and promises 100 bytes, but only 4 follow, so it is the body's
    // deadline that has to close this connection.
    ASSERT_TRUE(
        client.send("POST /api/account/login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"na"));
    EXPECT_TRUE(client.closedWithin(milliseconds(5000)));
}

TEST_F(ConnectionHandlingTest, PastTheConnectionCapNewClientsGet503AndOthersGoOn) {
    cloud::CloudOptions options = testOptions();
    options.maxConnections = 20;
    start(options);
    std::vector<std::unique_ptr<RawConnection>> idle;
    // These clients send nothing: an open connection counts towards the cap even without a
    // request.
    for (int i = 0; i < 20; ++i) idle.push_back(std::make_unique<RawConnection>(service_->port()));
    // The 21st client sends nothing either, so its 503 has to come on connecting, not in reply to
    // a request.
    RawConnection oneTooMany(service_->port());
    const std::string answer = oneTooMany.receive(milliseconds(5000));
    // rfind with position 0 matches only at the very start, so this reads as "starts with".
    EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
    EXPECT_NE(answer.find("\"code\":503"), std::string::npos) << answer;

    // The server learns of a client gone only when it reads the close, so the place frees a moment later.
    idle.pop_back();
    std::string later;
    // A try made too early is refused and made again. Each try's connection ends with its turn of
    // the loop, so the tries do not add up against the cap.
    for (int attempt = 0; attempt < 1000 && later.rfind("HTTP/1.1 200", 0) != 0; ++attempt) {
        RawConnection next(service_->port());
        next.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
        later = next.receive(milliseconds(5000));
    }
    EXPECT_EQ(later.rfind("HTTP/1.1 200", 0), 0u) << "a freed place is taken again: " << later;
}

TEST_F(ConnectionHandlingTest, ASecondServiceCannotTakeAPortThatIsInUse) {
    start();
    // A store of its own leaves the port as the only thing the two services share.
    auto other = cloud::openStore("sqlite:" + (store_.folder / "other.db").string());
    std::ostringstream log;
    cloud::CloudServer second(*other, testOptions(), log);
    // With SO_REUSEPORT on both sockets Linux would let this bind succeed and split new clients
    // between the two services.
    EXPECT_EQ(second.bind("127.0.0.1", service_->port()), -1);
}

TEST_F(ConnectionHandlingTest, AnswersLeaveWithoutWaitingForTheClientsAcknowledgement) {
    start();
    RawConnection client(service_->port());
    ASSERT_TRUE(client.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"));
    // An answer proves that the server has accepted the connection, so its descriptor exists
    // before the search begins.
    ASSERT_FALSE(client.receive(milliseconds(5000)).empty());
    // The server's end of this connection lives in this process: find it by the two ports.
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        int fd = std::stoi(entry.path().filename().string());
        sockaddr_in local{}, peer{};
        socklen_t size = sizeof local;
        // The folder lists every open descriptor, files included; getsockname fails on those that
        // are not sockets.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET)
            continue;
        size = sizeof peer;
        // The listening socket has the same local port but no peer, so it drops out here.
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
        // The client's own socket is in this process too, with the two ports the other way round;
        // the order of the comparison picks the server's end.
        if (ntohs(local.sin_port) != service_->port() || ntohs(peer.sin_port) != client.localPort()) continue;
        int noDelay = 0;
        size = sizeof noDelay;
        // Without TCP_NODELAY, a small segment can be held back while earlier data is still
        // unacknowledged.
        ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
        EXPECT_EQ(noDelay, 1);
        ++found;
    }
    // Without this count, a search that matched nothing would pass without having checked
    // anything.
    EXPECT_EQ(found, 1);
}

TEST_F(ConnectionHandlingTest, AKeptAliveConnectionServesRequestAfterRequest) {
    start();
    Session s = api_->newPlayer(uniqueName("keep"));
    RawConnection client(service_->port());
    // HTTP/1.1 keeps a connection open unless told otherwise, so the same bytes can be sent again
    // on it.
    const std::string request = "GET " + Api::kvTarget("query", "kelvaneDefense", s.uid, "user_info") +
                                " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + s.token + "\r\n\r\n";
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(client.send(request)) << "request " << i;
        std::string answer = client.receive(milliseconds(200));
        ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << "request " << i << ": " << answer;
    }
}

TEST_F(ConnectionHandlingTest, ALogoutWithoutABodyOrItsLengthLogsOut) {
    start();
    Session s = api_->newPlayer(uniqueName("curl"));
    RawConnection client(service_->port());
    // What `curl -X POST -H "Authorization: ..." URL` sends.
    ASSERT_TRUE(
        client.send("POST /api/account/logout HTTP/1.1\r\nHost: x\r\nUser-Agent: curl/7.88.1\r\n"
                    "Accept: */*\r\nAuthorization: Bearer " +
                    s.token + "\r\n\r\n"));
    std::string answer = client.receive(milliseconds(2000));
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    // The refused token shows that the session really ended, which the 200 alone would not.
    EXPECT_EQ(api_->query(s, "kelvaneDefense", "user_info").status, 401);
}

TEST_F(ConnectionHandlingTest, BrokenRequestsGetAJsonRefusal) {
    start();
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    };
    // The third case sends no body at all, so its 413 has to come from the declared length alone.
    const std::vector<Case> cases = {
        {"not HTTP", "HELLO\r\n\r\n", "400"},
        {"header over 16 KiB",
         "GET /healthz HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(20000, 'b') + "\r\n\r\n", "431"},
        {"declared body over 1 MiB",
         "POST /api/account/login HTTP/1.1\r\nHost: x\r\nContent-Length: 2000000\r\n\r\n", "413"},
    };
    for (const Case& c : cases) {
        // A new connection for each case, so that one refusal cannot affect the next.
        RawConnection client(service_->port());
        client.send(c.request);
        std::string answer = client.receive(milliseconds(2000));
        EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << c.what << ": " << answer;
        EXPECT_NE(answer.find(std::string("\"code\":") + c.status), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace cloudtest
