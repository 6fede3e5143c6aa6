#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cloud/ConnectionPool.h"
#include "cloud/SqliteConnection.h"
#include "cloud/Store.h"
#include "cloud/WalCheckpointer.h"
#include "cloud/WalSync.h"

namespace cloud {

// The embedded store: one SQLite file in WAL mode, so readers never wait for the writer, with a
// connection per request thread and a busy timeout for writers that meet.
class SqliteStore : public Store {
  public:
    // Creates the file, its folder and the schema when they are missing.
    explicit SqliteStore(const std::string& path);
    // Commits the uploads still queued before it returns.
    ~SqliteStore() override;

    const char* kind() const override { return "sqlite"; }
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
    FailureCount loginFailures(const std::string& subject, std::int64_t since) override;
    void addLoginFailure(const std::string& subject, std::int64_t now) override;
    void clearLoginFailures(const std::string& subject) override;
    void ping() override;

    // Copies the whole database into a new file while it stays in use (SQLite's online backup).
    void backupTo(const std::string& path);

  private:
    // An upload waiting for the next group commit.
    struct QueuedPut {
        std::string tokenHash;
        KvKey key;
        std::string value;
        std::int64_t now;
        Quota quota;
        PutDone done;
        PutOutcome outcome = PutOutcome::Stored;
        std::exception_ptr error{};
    };

    ConnectionPool<SqliteConnection>::Lease lease();
    // Unchanged: committed, and every upload was the document already stored (SQLite then writes
    // nothing). Failed: every put of the batch holds the error.
    enum class Committed { Written, Unchanged, Failed };

    void commitLoop();
    Committed commitBatch(std::vector<QueuedPut>& batch);
    bool nothingQueued();
    void syncAndAnswer(std::vector<QueuedPut>& batch);
    static PutOutcome putOne(SqliteConnection& db, const QueuedPut& put);

    std::string path_;
    ConnectionPool<SqliteConnection> pool_;
    // SQLite lets one writer in at a time. Writers of this process queue here, in order, rather than
    // in SQLite's busy handler, which retries with growing sleeps and lets unlucky writers starve.
    std::mutex writer_;
    // Group commit: uploads that arrive while one commit is syncing go together in the next one,
    // so many uploads share one transaction and one sync, and each is answered after its sync.
    // One thread commits, so no request's thread waits for a sync, and it commits without one:
    // walSync_ syncs behind it and only then are the uploads answered.
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::vector<QueuedPut> queue_;
    bool stopping_ = false;
    std::optional<WalCheckpointer> checkpointer_;  // started once the file and its schema exist
    std::unique_ptr<SqliteConnection> committerDb_;
    std::optional<WalSync> walSync_;
    std::thread committer_;
};

}  // namespace cloud
