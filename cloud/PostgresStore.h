#pragma once

#include <string>

#include "cloud/ConnectionPool.h"
#include "cloud/PgConnection.h"
#include "cloud/PgPipeline.h"
#include "cloud/Store.h"

namespace cloud {

// The server store: a PostgreSQL database reached through libpq. Uploads and the reads of every
// request go through pipelines that send what many requests asked in one round trip (and uploads in
// one commit), and may be queued without a thread waiting for them; the rare rest (accounts, logins)
// takes a connection per busy request thread. Several services may share one database: the schema is created under an advisory lock.
class PostgresStore : public Store {
  public:
    explicit PostgresStore(const std::string& conninfo);

    const char* kind() const override { return "postgresql"; }
    std::optional<std::int64_t> addAccount(const std::string& name, const PasswordHash& password,
                                           std::int64_t now) override;
    std::optional<Account> findAccount(const std::string& name) override;
    void addToken(const std::string& tokenHash, std::int64_t uid, std::int64_t expiresAt,
                  std::int64_t now) override;
    std::optional<std::int64_t> tokenOwner(const std::string& tokenHash, std::int64_t now) override;
    void removeToken(const std::string& tokenHash) override;
    std::optional<Account> findAccount(std::int64_t uid) override;
    void deleteAccount(std::int64_t uid) override;
    void setPassword(std::int64_t uid, const PasswordHash& password) override;
    PutOutcome putValue(const std::string& tokenHash, const KvKey& key, const std::string& value,
                        std::int64_t now, const Quota& quota) override;
    bool queuesPuts() const override { return true; }
    void queuePut(const std::string& tokenHash, const KvKey& key, std::string value, std::int64_t now,
                  const Quota& quota, PutDone done) override;
    std::optional<OwnedValue> valueForToken(const std::string& tokenHash, std::int64_t now,
                                            const KvKey& key) override;
    bool queuesReads() const override { return true; }
    void queueValueForToken(const std::string& tokenHash, std::int64_t now, const KvKey& key,
                            ValueDone done) override;
    FailureCount loginFailures(const std::string& subject, std::int64_t since) override;
    void addLoginFailure(const std::string& subject, std::int64_t now) override;
    void clearLoginFailures(const std::string& subject) override;
    void ping() override;

  private:
    // Runs one call on a leased connection; a connection that dropped during it is not reused.
    template <class Call>
    auto withConnection(Call&& call);

    ConnectionPool<PgConnection> pool_;
    PgPipeline uploads_;
    PgPipeline reads_;
};

}  // namespace cloud
