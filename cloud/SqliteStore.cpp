/*
 * Keeps accounts, token digests, documents and login failures in one SQLite file. Reads lease a
 * pooled connection and take no lock of this class, while the methods that write hold writer_
 * first. Uploads go a longer way: queuePut appends to queue_, and the committer thread swaps the
 * whole queue out, runs it as one transaction on committerDb_ and answers the puts through their
 * callbacks, after a sync if anything still needs one. putValue is the same path with a wait at
 * its end. The thread is started last and joined before walSync_ is destroyed, because its loop
 * uses both that object and committerDb_.
 */
#include "cloud/SqliteStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <future>
#include <memory>
#include <system_error>

namespace cloud {
namespace {

// Run at every start, so each statement must do nothing when its table or index exists; changing a
// column here does not alter a table already in a file. AUTOINCREMENT keeps the uid of a deleted
// account from being given out again. SQLite acts on the REFERENCES clauses only where a
// connection has foreign_keys on, and deleteAccount does not rely on the cascade.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  uid INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL UNIQUE,
  salt TEXT NOT NULL,
  hash TEXT NOT NULL,
  iterations INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY,
  uid INTEGER NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS tokens_by_uid ON tokens(uid);
CREATE TABLE IF NOT EXISTS login_failures (
  subject TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS login_failures_by_subject ON login_failures(subject, at);
CREATE TABLE IF NOT EXISTS kv (
  game_id TEXT NOT NULL,
  uid INTEGER NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (game_id, uid, key)
);
)";

// A taken name yields no row instead of an error, which is how addAccount tells the two cases
// apart.
constexpr const char* kAddAccount =
    "INSERT INTO accounts (name, salt, hash, iterations, created_at) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (name) DO NOTHING RETURNING uid";
constexpr const char* kFindAccount = "SELECT uid, salt, hash, iterations, name FROM accounts WHERE name = ?1";
// The exact complement of the test in kTokenOwner: a token with expires_at 100 is valid at 99, and
// at 100 it is both refused and due for deletion.
constexpr const char* kDropExpiredTokens = "DELETE FROM tokens WHERE uid = ?1 AND expires_at <= ?2";
constexpr const char* kAddToken = "INSERT INTO tokens (token_hash, uid, expires_at) VALUES (?1, ?2, ?3)";
constexpr const char* kTokenOwner = "SELECT uid FROM tokens WHERE token_hash = ?1 AND expires_at > ?2";
constexpr const char* kRemoveToken = "DELETE FROM tokens WHERE token_hash = ?1";
// The WHERE skips the update when value and time are both unchanged, so the row does not count in
// totalChanges and commitBatch can report Unchanged. The same text sent again at second 1000
// writes nothing; at second 1001 it updates updated_at.
constexpr const char* kPutValue =
    "INSERT INTO kv (game_id, uid, key, value, updated_at) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (game_id, uid, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at "
    "WHERE value IS NOT excluded.value OR updated_at IS NOT excluded.updated_at";
// The conditions on kv stand in the ON clause so that a valid token gives a row even without a
// document. A token of account 7 asking for a key of account 9 gives (7, NULL); in the WHERE
// clause the uid test would drop that row and make the token look unknown.
constexpr const char* kValueForToken =
    "SELECT t.uid, kv.value FROM tokens t LEFT JOIN kv ON kv.game_id = ?2 AND kv.uid = t.uid AND kv.key = ?3 "
    "AND t.uid = ?4 WHERE t.token_hash = ?1 AND t.expires_at > ?5";
constexpr const char* kAccountByUid = "SELECT uid, salt, hash, iterations, name FROM accounts WHERE uid = ?1";
constexpr const char* kDeleteDocuments = "DELETE FROM kv WHERE uid = ?1";
constexpr const char* kDeleteTokens = "DELETE FROM tokens WHERE uid = ?1";
constexpr const char* kDeleteAccount = "DELETE FROM accounts WHERE uid = ?1";
constexpr const char* kSetPassword =
    "UPDATE accounts SET salt = ?2, hash = ?3, iterations = ?4 WHERE uid = ?1";
// The cast makes length count bytes, not characters: "é" in UTF-8 is 1 character but 2 bytes. Over
// no rows sum is NULL, hence the coalesce to 0. The document about to be replaced is left out, so
// overwriting it is charged only for its new size.
constexpr const char* kUsage =
    "SELECT count(*), coalesce(sum(length(CAST(value AS BLOB))), 0) FROM kv "
    "WHERE uid = ?1 AND NOT (game_id = ?2 AND key = ?3)";
constexpr const char* kForgetFailures = "DELETE FROM login_failures WHERE subject = ?1 AND at <= ?2";
constexpr const char* kCountFailures =
    "SELECT count(*), coalesce(min(at), 0) FROM login_failures WHERE subject = ?1";
constexpr const char* kAddFailure = "INSERT INTO login_failures (subject, at) VALUES (?1, ?2)";
constexpr const char* kClearFailures = "DELETE FROM login_failures WHERE subject = ?1";

// A bare file name such as "cloud.db" has no parent and needs no folder. The error_code overload
// is used so that a failure reaches the caller as a StoreError, not a filesystem_error.
void makeParentFolder(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) throw StoreError("cannot create " + parent.string() + ": " + ec.message());
}

}  // namespace

// The folder comes before the first lease, since SQLite creates a missing file but not a missing
// folder. WAL mode is set before the transaction opens, since SQLite cannot change into it inside
// one.
SqliteStore::SqliteStore(const std::string& path)
    : path_(path), pool_([path] {
          auto db = std::make_unique<SqliteConnection>(path);
          db->exec("PRAGMA wal_autocheckpoint = 0");  // the checkpointer's job
          return db;
      }) {
    makeParentFolder(path_);
    auto db = lease();
    // WAL is a property of the file, so setting it once here covers every later connection.
    db->exec("PRAGMA journal_mode = WAL");
    SqliteConnection::Transaction transaction(*db);
    db->exec(kSchema);
    transaction.commit();
    checkpointer_.emplace(path_);
    committerDb_ = std::make_unique<SqliteConnection>(path_);
    committerDb_->exec("PRAGMA wal_autocheckpoint = 0");
    // Its commits are made durable by walSync_, not inside the write lock.
    committerDb_->exec("PRAGMA synchronous = NORMAL");
    walSync_.emplace(path_);
    // Must stay last: the loop uses committerDb_ and walSync_ without checking that they exist.
    committer_ = std::thread([this] { commitLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        // Set under the mutex so that the committer cannot miss it between testing its wait
        // condition and going to sleep. The loop ends only on an empty queue, so join returns
        // after the last batch has been committed.
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    committer_.join();
    walSync_.reset();  // answers the last uploads once they are synced
}

ConnectionPool<SqliteConnection>::Lease SqliteStore::lease() {
    return pool_.lease();
}

std::optional<std::int64_t> SqliteStore::addAccount(const std::string& name, const PasswordHash& password,
                                                    std::int64_t now) {
    // Taken before the lease, so a writer waiting its turn does not hold a connection meanwhile.
    std::lock_guard write(writer_);
    auto db = lease();
    auto insert = db->prepare(kAddAccount);
    insert.bind(1, name)
        .bind(2, password.salt)
        .bind(3, password.hash)
        .bind(4, password.iterations)
        .bind(5, now);
    if (!insert.step()) return std::nullopt;
    std::int64_t uid = insert.integer(0);
    // RETURNING hands over its row before the statement has ended. Running it to the end completes
    // the implicit transaction, so a failed commit is thrown here instead of a uid being returned.
    // The uid is read first because the row is gone afterwards.
    insert.run();
    return uid;
}

namespace {

// Depends on the column order shared by kFindAccount and kAccountByUid; a change to one needs the
// same change in the other and here. The statement must be standing on a row.
Account readAccount(const SqliteConnection::Statement& select) {
    Account account;
    account.uid = select.integer(0);
    account.password.salt = select.text(1);
    account.password.hash = select.text(2);
    account.password.iterations = static_cast<int>(select.integer(3));
    account.name = select.text(4);
    return account;
}

}  // namespace

std::optional<Account> SqliteStore::findAccount(const std::string& name) {
    auto db = lease();
    // Declared after the lease, so it is destroyed, and thereby reset, before the connection goes
    // back to the pool.
    auto select = db->prepare(kFindAccount);
    select.bind(1, name);
    if (!select.step()) return std::nullopt;
    return readAccount(select);
}

std::optional<Account> SqliteStore::findAccount(std::int64_t uid) {
    auto db = lease();
    auto select = db->prepare(kAccountByUid);
    select.bind(1, uid);
    if (!select.step()) return std::nullopt;
    return readAccount(select);
}

// Children go before the account row, so the references hold at every step whether or not foreign
// keys are enforced. An unknown uid deletes nothing and is no error.
void SqliteStore::deleteAccount(std::int64_t uid) {
    std::lock_guard write(writer_);
    auto db = lease();
    SqliteConnection::Transaction transaction(*db);
    db->prepare(kDeleteDocuments).bind(1, uid).run();
    db->prepare(kDeleteTokens).bind(1, uid).run();
    db->prepare(kDeleteAccount).bind(1, uid).run();
    transaction.commit();
}

void SqliteStore::setPassword(std::int64_t uid, const PasswordHash& password) {
    std::lock_guard write(writer_);
    auto db = lease();
    // One transaction, so no token issued under the old password can outlive the change, and a
    // failure leaves both the old password and the tokens in place.
    SqliteConnection::Transaction transaction(*db);
    db->prepare(kSetPassword)
        .bind(1, uid)
        .bind(2, password.salt)
        .bind(3, password.hash)
        .bind(4, password.iterations)
        .run();
    db->prepare(kDeleteTokens).bind(1, uid).run();
    transaction.commit();
}

void SqliteStore::addToken(const std::string& tokenHash, std::int64_t uid, std::int64_t expiresAt,
                           std::int64_t now) {
    std::lock_guard write(writer_);
    auto db = lease();
    SqliteConnection::Transaction transaction(*db);
    db->prepare(kDropExpiredTokens).bind(1, uid).bind(2, now).run();
    db->prepare(kAddToken).bind(1, tokenHash).bind(2, uid).bind(3, expiresAt).run();
    transaction.commit();
}

std::optional<std::int64_t> SqliteStore::tokenOwner(const std::string& tokenHash, std::int64_t now) {
    auto db = lease();
    auto select = db->prepare(kTokenOwner);
    select.bind(1, tokenHash).bind(2, now);
    if (!select.step()) return std::nullopt;
    return select.integer(0);
}

void SqliteStore::removeToken(const std::string& tokenHash) {
    std::lock_guard write(writer_);
    auto db = lease();
    db->prepare(kRemoveToken).bind(1, tokenHash).run();
}

// Blocks until the put is answered, and get() rethrows the store's error in the caller's thread.
// It must not be called from a PutDone callback: that may run on the committer thread, which would
// then wait for itself.
PutOutcome SqliteStore::putValue(const std::string& tokenHash, const KvKey& key, const std::string& value,
                                 std::int64_t now, const Quota& quota) {
    // Shared with the committer: this thread may wake and return while set_value is still finishing.
    auto answer = std::make_shared<std::promise<PutOutcome>>();
    std::future<PutOutcome> outcome = answer->get_future();
    queuePut(tokenHash, key, value, now, quota, [answer](PutOutcome result, std::exception_ptr error) {
        if (error) return answer->set_exception(error);
        answer->set_value(result);
    });
    return outcome.get();
}

void SqliteStore::queuePut(const std::string& tokenHash, const KvKey& key, std::string value, std::int64_t now,
                           const Quota& quota, PutDone done) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(QueuedPut{tokenHash, key, std::move(value), now, quota, std::move(done)});
    }
    // Notified after the mutex is released, so the woken thread need not wait for it. One thread
    // waits on queued_, so notify_one is enough.
    queued_.notify_one();
}

void SqliteStore::commitLoop() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        std::vector<QueuedPut> batch;
        // Takes everything queued so far. Puts arriving during the commit gather in the emptied
        // queue_: if five come in while one is being committed, the next transaction carries all
        // five.
        batch.swap(queue_);
        lock.unlock();
        const Committed committed = commitBatch(batch);
        // Unchanged alone is not enough to answer at once: the identical document may come from an
        // earlier commit whose sync is still running, and then this batch has to wait for that
        // sync too.
        if (committed == Committed::Failed || (committed == Committed::Unchanged && walSync_->idle())) {
            // Failed, or nothing written and every earlier commit already synced.
            for (QueuedPut& put : batch) put.done(put.outcome, put.error);
        } else if (walSync_->idle() && nothingQueued()) {
            syncAndAnswer(batch);
        } else {
            // The batch moves into the callback because the loop goes straight on to the next
            // commit, and its own variable ends with this round.
            walSync_->whenDurable([batch = std::move(batch)](std::exception_ptr error) mutable {
                for (QueuedPut& put : batch) put.done(put.outcome, error);
            });
        }
        lock.lock();
    }
}

// Locks queueMutex_ itself, so the caller must have released it. The answer may be out of date at
// once; a put that arrives just after is picked up in the next round.
bool SqliteStore::nothingQueued() {
    std::lock_guard lock(queueMutex_);
    return queue_.empty();
}

// Nothing else is waiting: the sync runs here, which saves waking the sync's thread and being woken.
void SqliteStore::syncAndAnswer(std::vector<QueuedPut>& batch) {
    std::exception_ptr error;
    // The exception is kept, not let out: each put still needs its answer, and an exception
    // leaving the thread's function would end the process.
    try {
        walSync_->sync();
    } catch (...) {
        error = std::current_exception();
    }
    for (QueuedPut& put : batch) put.done(put.outcome, error);
}

// A refused put is an outcome, not an exception, so it does not disturb the others; an exception
// rolls back the whole batch. Puts run in order and see the earlier ones: with 15 documents stored
// and a limit of 16, two new keys in one batch give Stored, then OverQuota.
SqliteStore::Committed SqliteStore::commitBatch(std::vector<QueuedPut>& batch) {
    try {
        std::lock_guard write(writer_);
        const std::int64_t before = committerDb_->totalChanges();
        SqliteConnection::Transaction transaction(*committerDb_);
        for (QueuedPut& put : batch) put.outcome = putOne(*committerDb_, put);
        transaction.commit();
        return committerDb_->totalChanges() == before ? Committed::Unchanged : Committed::Written;
    } catch (...) {
        // Nothing of the batch was committed, so none of it may be acknowledged.
        for (QueuedPut& put : batch) put.error = std::current_exception();
        return Committed::Failed;
    }
}

// Runs inside the batch's transaction, so the token and the quota cannot change between the checks
// and the write. Expiry is judged by the time given when the put was queued, not by when it is
// committed.
PutOutcome SqliteStore::putOne(SqliteConnection& db, const QueuedPut& put) {
    {
        auto owner = db.prepare(kTokenOwner);
        owner.bind(1, put.tokenHash).bind(2, put.now);
        if (!owner.step()) return PutOutcome::NotLoggedIn;
        if (owner.integer(0) != put.key.uid) return PutOutcome::NotYours;
    }
    {
        auto usage = db.prepare(kUsage);
        usage.bind(1, put.key.uid).bind(2, put.key.gameId).bind(3, put.key.key);
        usage.step();
        const std::int64_t others = usage.integer(0);
        const std::int64_t bytes = usage.integer(1);
        // Both limits are inclusive. With maxBytes 4194304 and 4000000 bytes in other documents, a
        // value of 194304 bytes still fits and one of 194305 does not.
        if (others + 1 > put.quota.maxDocuments ||
            bytes + static_cast<std::int64_t>(put.value.size()) > put.quota.maxBytes) {
            return PutOutcome::OverQuota;
        }
    }
    db.prepare(kPutValue)
        .bind(1, put.key.gameId)
        .bind(2, put.key.uid)
        .bind(3, put.key.key)
        .bind(4, put.value)
        .bind(5, put.now)
        .run();
    return PutOutcome::Stored;
}

std::optional<OwnedValue> SqliteStore::valueForToken(const std::string& tokenHash, std::int64_t now,
                                                     const KvKey& key) {
    auto db = lease();
    auto select = db->prepare(kValueForToken);
    select.bind(1, tokenHash).bind(2, key.gameId).bind(3, key.key).bind(4, key.uid).bind(5, now);
    if (!select.step()) return std::nullopt;
    OwnedValue found{select.integer(0), std::nullopt};
    // The value column is NOT NULL, so a NULL here comes from the join and means no document to
    // show; an empty text is still returned as a value.
    if (!select.isNull(1)) found.value = select.text(1);
    return found;
}

// A read that also writes, hence the lock. The count needs no time condition because the old rows
// have just been deleted: with since 1000 and failures at 990, 1000 and 1005, it returns count 1
// and oldest 1005. With none left, both are 0.
FailureCount SqliteStore::loginFailures(const std::string& subject, std::int64_t since) {
    std::lock_guard write(writer_);
    auto db = lease();
    db->prepare(kForgetFailures).bind(1, subject).bind(2, since).run();
    auto select = db->prepare(kCountFailures);
    select.bind(1, subject);
    select.step();
    return FailureCount{select.integer(0), select.integer(1)};
}

void SqliteStore::addLoginFailure(const std::string& subject, std::int64_t now) {
    std::lock_guard write(writer_);
    auto db = lease();
    db->prepare(kAddFailure).bind(1, subject).bind(2, now).run();
}

void SqliteStore::clearLoginFailures(const std::string& subject) {
    std::lock_guard write(writer_);
    auto db = lease();
    db->prepare(kClearFailures).bind(1, subject).run();
}

void SqliteStore::ping() {
    auto db = lease();
    // Reading a real table also fails when the schema is absent; an empty table is fine.
    db->exec("SELECT 1 FROM accounts LIMIT 1");
}

void SqliteStore::backupTo(const std::string& path) {
    // Does not take writer_, so uploads and other writes go on during the copy.
    auto db = lease();
    db->backupTo(path);
}

}  // namespace cloud
