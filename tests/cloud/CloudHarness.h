#pragma once

#include <cstdlib>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "cloud/CloudServer.h"
#include "cloud/Store.h"

namespace cloudtest {

// A store's URL for one test: a fresh SQLite file in a scratch folder, or the PostgreSQL database
// that scripts/with-postgres started (empty when none is reachable).
// A run through scripts/with-postgres (as ./test.sh runs) is meant to test both stores, so there a
// missing server fails the PostgreSQL cases instead of skipping them.
inline bool postgresRequired() {
    const char* required = std::getenv("KELVANE_REQUIRE_POSTGRES");
    return required && *required && std::string(required) != "0";
}

struct StoreUnderTest {
    std::string kind;
    std::string url;
    std::filesystem::path folder;

    static StoreUnderTest make(const std::string& kind);
    ~StoreUnderTest();
};

// The options the tests run the service with: cheap password hashing, everything else as shipped.
cloud::CloudOptions testOptions();

// The real service in this process on a free loopback port, with a clock the test moves by hand.
class RunningService {
  public:
    explicit RunningService(const std::string& storeUrl, std::atomic<std::int64_t>* clock = nullptr,
                            const cloud::CloudOptions& options = testOptions());
    ~RunningService();

    int port() const { return port_; }
    httplib::Client client() const;
    std::string log() const;  // only read after stop()
    void stop();

  private:
    std::unique_ptr<cloud::Store> store_;
    std::ostringstream log_;
    std::unique_ptr<cloud::CloudServer> server_;
    std::thread thread_;
    int port_ = 0;
};

struct Reply {
    int status = 0;
    nlohmann::json body;
};

struct Session {
    std::int64_t uid = 0;
    std::string token;
};

// The requests as the game and the desktop host send them.
class Api {
  public:
    explicit Api(const RunningService& service) : client_(service.client()) {}

    Reply registerAccount(const std::string& name, const std::string& password);
    Reply login(const std::string& name, const std::string& password);
    Reply logout(const std::string& token);
    // Registers and returns the session, failing the test when that does not work.
    Session newPlayer(const std::string& name, const std::string& password = "correct horse");

    Reply update(const Session& s, const std::string& gameId, const std::string& key,
                 const std::string& value);
    Reply query(const Session& s, const std::string& gameId, const std::string& key);
    Reply post(const std::string& target, const std::string& body, const std::string& token = {});
    Reply get(const std::string& target, const std::string& token = {});

    static std::string uploadBody(const std::string& gameId, const std::string& key, std::int64_t uid,
                                  const std::string& value);
    static std::string kvTarget(const char* op, const std::string& gameId, std::int64_t uid,
                                const std::string& key);

  private:
    httplib::Client client_;
};

// A plain TCP connection to the service, for what an HTTP library would not send: slow, partial
// or unusual requests.
class RawConnection {
  public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool send(const std::string& bytes);
    // One whole answer (its header and the body its Content-Length gives), or what arrived until
    // the server closed or `limit` passed without a byte.
    std::string receive(std::chrono::milliseconds limit);
    // Whether the server closed the connection within `limit` (bytes it sent first are dropped).
    bool closedWithin(std::chrono::milliseconds limit);
    int localPort() const;
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

// A name no other test process uses, for stores that outlive the test.
std::string uniqueName(const std::string& stem);

constexpr int kTestIterations = 1000;

}  // namespace cloudtest
