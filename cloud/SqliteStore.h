#pragma once

#include <mutex>
#include <string>

#include "cloud/ConnectionPool.h"
#include "cloud/SqliteConnection.h"
#include "cloud/Store.h"

namespace cloud {

// The embedded store: one SQLite file in WAL mode, so readers never wait for the writer, with a
// connection per request thread and a busy timeout for writers that meet.
class SqliteStore : public Store {
  public:
    // Creates the file, its folder and the schema when they are missing.
    explicit SqliteStore(const std::string& path);

    const char* kind() const override { return "sqlite"; }
    std::optional<std::int64_t> addAccount(const std::string& name, const PasswordHash& password,
                                           std::int64_t now) override;
    std::optional<Account> findAccount(const std::string& name) override;
    void addToken(const std::string& tokenHash, std::int64_t uid, std::int64_t expiresAt,
                  std::int64_t now) override;
    std::optional<std::int64_t> tokenOwner(const std::string& tokenHash, std::int64_t now) override;
    void removeToken(const std::string& tokenHash) override;
    void putValue(const KvKey& key, const std::string& value, std::int64_t now) override;
    std::optional<std::string> value(const KvKey& key) override;

  private:
    ConnectionPool<SqliteConnection>::Lease lease();

    std::string path_;
    ConnectionPool<SqliteConnection> pool_;
    // SQLite lets one writer in at a time. Writers of this process queue here, in order, rather than
    // in SQLite's busy handler, which retries with growing sleeps and lets unlucky writers starve.
    std::mutex writer_;
};

}  // namespace cloud
