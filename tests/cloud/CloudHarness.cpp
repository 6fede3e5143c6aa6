/*
 * Runs the real cloud service inside the test process and talks to it over loopback. A test takes
 * a store url from StoreUnderTest and gives it to RunningService, which serves on a thread of its
 * own. Requests then go through Api, which builds targets and JSON bodies and turns every answer
 * into a checked Reply, or through RawConnection, which shows the bare bytes and the closing of a
 * socket. The StoreUnderTest has to outlive the service on its url, because its destructor deletes
 * the database folder.
 */
#include "CloudHarness.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "cloud/Secrets.h"
#include "cloud/StoreFactory.h"

namespace cloudtest {

// For a kind other than sqlite the url is set only when the environment names a server; otherwise
// it keeps its initial value, by which a caller can tell that there is nothing to test against.
StoreUnderTest StoreUnderTest::make(const std::string& kind) {
    StoreUnderTest s;
    s.kind = kind;
    if (kind == "sqlite") {
        // The random suffix keeps tests that run at the same time out of each other's databases.
        s.folder = std::filesystem::temp_directory_path() / ("kelvane-cloud-test-" + cloud::randomHex(8));
        s.url = "sqlite:" + (s.folder / "cloud.db").string();
    } else if (const char* conninfo = std::getenv("KELVANE_TEST_POSTGRES"); conninfo && *conninfo) {
        s.url = std::string("postgresql:") + conninfo;
    }
    return s;
}

StoreUnderTest::~StoreUnderTest() {
    // Only the sqlite kind sets a folder. The error code overload keeps a failed removal from
    // throwing out of the destructor.
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

// Changes only the cost of password hashing and leaves every other option at its default.
cloud::CloudOptions testOptions() {
    cloud::CloudOptions options;
    options.pbkdf2Iterations = kTestIterations;
    return options;
}

RunningService::RunningService(const std::string& storeUrl, std::atomic<std::int64_t>* clock,
                               const cloud::CloudOptions& options)
    : store_(cloud::openStore(storeUrl)) {
    // A test's clock is read afresh on each call, so storing a new value moves the service's time
    // while it runs. It is atomic because the server reads it from other threads, and it must
    // outlive the service.
    cloud::Clock now = clock ? cloud::Clock([clock] { return clock->load(); }) : cloud::systemClock();
    server_ = std::make_unique<cloud::CloudServer>(*store_, options, log_, now);
    // Port 0 lets the system pick a free one, so services can run side by side. Binding before the
    // thread starts means the port is known once the constructor returns.
    port_ = server_->bind("127.0.0.1", 0);
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_->run(); });
}

RunningService::~RunningService() {
    stop();
}

void RunningService::stop() {
    // Makes a second call harmless, so a test may stop the service early and the destructor can
    // still call this.
    if (!thread_.joinable()) return;
    // Requests queue in the listening socket until the accept loop runs; stop() needs it running.
    while (!server_->running()) std::this_thread::yield();
    server_->stop();
    // Destroying a thread that is still joinable would end the whole process.
    thread_.join();
}

// Each call makes a separate client. The limits are in seconds and turn a service that hangs into
// a failed request.
httplib::Client RunningService::client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_connection_timeout(10);
    c.set_read_timeout(30);
    return c;
}

std::string RunningService::log() const {
    return log_.str();
}

namespace {

// Checks what every answer must keep: it is JSON, and its code repeats the HTTP status. Without an
// answer the test is marked failed and an untouched Reply goes back, so the caller runs on.
Reply toReply(const httplib::Result& result) {
    Reply reply;
    if (!result) {
        ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    EXPECT_FALSE(reply.body.is_discarded()) << "answer is not JSON: " << result->body;
    // The -1 stands in for a missing code and matches no HTTP status.
    EXPECT_EQ(reply.body.value("code", -1), reply.status) << result->body;
    return reply;
}

httplib::Headers bearer(const std::string& token) {
    // An empty token leaves the header out entirely, which is not the same request as a bearer
    // header with nothing after it.
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

std::string credentials(const std::string& name, const std::string& password) {
    return nlohmann::json{{"name", name}, {"password", password}}.dump();
}

}  // namespace

Reply Api::post(const std::string& target, const std::string& body, const std::string& token) {
    return toReply(client_.Post(target, bearer(token), body, "application/json; charset=utf-8"));
}

Reply Api::get(const std::string& target, const std::string& token) {
    return toReply(client_.Get(target, bearer(token)));
}

Reply Api::registerAccount(const std::string& name, const std::string& password) {
    return post("/api/account/register", credentials(name, password));
}

Reply Api::login(const std::string& name, const std::string& password) {
    return post("/api/account/login", credentials(name, password));
}

Reply Api::logout(const std::string& token) {
    return post("/api/account/logout", "", token);
}

Session Api::newPlayer(const std::string& name, const std::string& password) {
    Reply r = registerAccount(name, password);
    EXPECT_EQ(r.status, 200) << r.body.dump();
    Session s;
    // A refused registration has no uid or token to read, so the failure is recorded and the
    // session stays at its defaults.
    if (r.status == 200) {
        s.uid = r.body["data"]["uid"].get<std::int64_t>();
        s.token = r.body["data"]["token"].get<std::string>();
    }
    return s;
}

std::string Api::uploadBody(const std::string& gameId, const std::string& key, std::int64_t uid,
                            const std::string& value) {
    // The ordered type writes the fields in the order given here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json body = {{"gameId", gameId}, {"key", key}, {"uid", uid}, {"value", value}};
    return body.dump();
}

// The parts are joined as they are, so an & inside a key would begin another parameter.
std::string Api::kvTarget(const char* op, const std::string& gameId, std::int64_t uid,
                          const std::string& key) {
    return std::string("/api/player/kv/") + op + "?gameId=" + gameId + "&uid=" + std::to_string(uid) +
           "&key=" + key;
}

// The game, key and uid travel twice, in the target and in the body, and agree here; a test of a
// mismatch has to call post with its own pair.
Reply Api::update(const Session& s, const std::string& gameId, const std::string& key,
                  const std::string& value) {
    return post(kvTarget("update", gameId, s.uid, key), uploadBody(gameId, key, s.uid, value), s.token);
}

Reply Api::query(const Session& s, const std::string& gameId, const std::string& key) {
    return get(kvTarget("query", gameId, s.uid, key), s.token);
}

namespace {

// Tells whether the text holds the full header and as many body bytes as it announces. With the
// blank line found at 40 and a length of 12, it takes 40 + 4 + 12 = 56 bytes. Without a length,
// the end of the header is enough.
bool isWholeAnswer(const std::string& text) {
    size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::string header = text.substr(0, end);
    // Header names may come in any case, so the search below runs on a lowercase copy.
    for (char& c : header) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t length = header.find("content-length:");
    if (length == std::string::npos) return true;
    // 15 is the length of "content-length:"; stoul skips the space after it and stops at the
    // line's end.
    return text.size() >= end + 4 + std::stoul(header.substr(length + 15));
}

}  // namespace

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to the service");
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
    // True only if one call took all the bytes. MSG_NOSIGNAL makes a connection closed by the
    // service an error here instead of a signal that kills the test process.
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// The limit applies to each wait and not to the whole answer, so a slow but steady sender can take
// longer. On a timeout or a close it returns whatever has arrived.
std::string RawConnection::receive(std::chrono::milliseconds limit) {
    std::string text;
    char buffer[4096];
    pollfd waiting{fd_, POLLIN, 0};
    while (!isWholeAnswer(text) && ::poll(&waiting, 1, static_cast<int>(limit.count())) == 1) {
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// Here the limit covers the whole call: the time left is worked out again on every round, and
// bytes that still arrive are dropped without extending it.
bool RawConnection::closedWithin(std::chrono::milliseconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) != 1) return false;
        // Zero is an orderly close and a negative result an error such as a reset; both count as
        // closed.
        if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
    }
}

// The system chose this port when connecting; it identifies this connection as the service sees
// it.
int RawConnection::localPort() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

std::string uniqueName(const std::string& stem) {
    return stem + "-" + cloud::randomHex(6);
}

}  // namespace cloudtest
