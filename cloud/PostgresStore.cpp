/*
 * Keeps accounts, login tokens, failed logins and saved documents in PostgreSQL. The constructor
 * sets up the tables and the upload function before it returns. Account, password and login work
 * then runs through withConnection, which leases a pooled connection, retries on a fresh one if an
 * idle one had dropped, and rolls back after a failed statement. Uploads and token reads go
 * through two pipelines instead; their blocking and queued forms share the same parameter builders
 * and result decoders, so both give the same answers. Times come from the caller, and the SQL
 * compares them without asking the database clock.
 */
#include "cloud/PostgresStore.h"

#include <charconv>
#include <functional>
#include <memory>
#include <vector>

namespace cloud {
namespace {

// Any fixed number will do; it only has to be the same for every copy of the service.
constexpr const char* kSchema = R"(
BEGIN;
SELECT pg_advisory_xact_lock(7261946601);
CREATE TABLE IF NOT EXISTS accounts (
  uid BIGSERIAL PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  salt TEXT NOT NULL,
  hash TEXT NOT NULL,
  iterations INTEGER NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY,
  uid BIGINT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
  expires_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS tokens_by_uid ON tokens(uid);
-- One upload in one round trip, its token checked first: 'token' (unknown or run out), 'uid' (another
-- account's), 'quota' or 'stored'. The token holder's account row is locked by the same look-up
-- (one statement fewer per upload) before the quota is counted, so two
-- uploads of one account cannot both squeeze under it; each statement of a volatile function sees
-- what the other committed before the lock was granted.
DROP FUNCTION IF EXISTS kelvane_put(TEXT, BIGINT, TEXT, TEXT, BIGINT, BIGINT, BIGINT);
CREATE OR REPLACE FUNCTION kelvane_upload(p_token TEXT, p_game TEXT, p_uid BIGINT, p_key TEXT, p_value TEXT,
                                          p_now BIGINT, p_max_documents BIGINT, p_max_bytes BIGINT)
                                          RETURNS TEXT AS $$
DECLARE
  owner BIGINT;
  documents BIGINT;
  bytes BIGINT;
BEGIN
  SELECT a.uid INTO owner FROM tokens t JOIN accounts a ON a.uid = t.uid
    WHERE t.token_hash = p_token AND t.expires_at > p_now FOR UPDATE OF a;
  IF owner IS NULL THEN
    RETURN 'token';
  END IF;
  IF owner <> p_uid THEN
    RETURN 'uid';
  END IF;
  SELECT count(*), coalesce(sum(octet_length(value)), 0) INTO documents, bytes FROM kv
    WHERE uid = p_uid AND NOT (game_id = p_game AND key = p_key);
  IF documents + 1 > p_max_documents OR bytes + octet_length(p_value) > p_max_bytes THEN
    RETURN 'quota';
  END IF;
  INSERT INTO kv (game_id, uid, key, value, updated_at) VALUES (p_game, p_uid, p_key, p_value, p_now)
    ON CONFLICT (game_id, uid, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at;
  RETURN 'stored';
END;
$$ LANGUAGE plpgsql VOLATILE;
CREATE TABLE IF NOT EXISTS login_failures (
  subject TEXT NOT NULL,
  at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS login_failures_by_subject ON login_failures(subject, at);
CREATE TABLE IF NOT EXISTS kv (
  game_id TEXT NOT NULL,
  uid BIGINT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  updated_at BIGINT NOT NULL,
  PRIMARY KEY (game_id, uid, key)
);
-- A save document is a few kB, past the size where PostgreSQL compresses it: lz4 costs a fraction of
-- the default pglz's time, which was a large share of an upload's. A server built without lz4 keeps
-- pglz.
DO $$
BEGIN
  ALTER TABLE kv ALTER COLUMN value SET COMPRESSION lz4;
EXCEPTION WHEN feature_not_supported OR syntax_error OR invalid_parameter_value THEN
  NULL;
END
$$;
COMMIT;
)";

// A taken name yields no row instead of an error, so two simultaneous registrations of one name
// are settled by the UNIQUE constraint: one gets a uid, the other an empty result.
constexpr const char* kAddAccount =
    "INSERT INTO accounts (name, salt, hash, iterations, created_at) VALUES ($1, $2, $3, $4, $5) "
    "ON CONFLICT (name) DO NOTHING RETURNING uid";
// readAccount reads these columns by position, so their order must stay the same here and in
// kAccountByUid.
constexpr const char* kFindAccount = "SELECT uid, salt, hash, iterations, name FROM accounts WHERE name = $1";
// The bound is the exact opposite of the look-ups' expires_at > now: a token with expires_at 1000
// is refused at 1000 and may be deleted at 1000.
constexpr const char* kDropExpiredTokens = "DELETE FROM tokens WHERE uid = $1 AND expires_at <= $2";
constexpr const char* kAddToken = "INSERT INTO tokens (token_hash, uid, expires_at) VALUES ($1, $2, $3)";
constexpr const char* kTokenOwner = "SELECT uid FROM tokens WHERE token_hash = $1 AND expires_at > $2";
constexpr const char* kRemoveToken = "DELETE FROM tokens WHERE token_hash = $1";
// The LEFT JOIN keeps apart a bad token and a missing document. An unknown or expired token gives
// no row. A valid token gives its owner's uid, with a NULL value if there is no document or if $4
// is another account: a token of uid 7 asking for uid 9 gives (7, NULL), never the document of 9.
constexpr const char* kValueForToken =
    "SELECT t.uid, kv.value FROM tokens t LEFT JOIN kv ON kv.game_id = $2 AND kv.uid = t.uid AND kv.key = $3 "
    "AND t.uid = $4 WHERE t.token_hash = $1 AND t.expires_at > $5";
constexpr const char* kAccountByUid = "SELECT uid, salt, hash, iterations, name FROM accounts WHERE uid = $1";
constexpr const char* kDeleteDocuments = "DELETE FROM kv WHERE uid = $1";
constexpr const char* kDeleteTokens = "DELETE FROM tokens WHERE uid = $1";
constexpr const char* kDeleteAccount = "DELETE FROM accounts WHERE uid = $1";
constexpr const char* kSetPassword =
    "UPDATE accounts SET salt = $2, hash = $3, iterations = $4 WHERE uid = $1";
// The document being replaced is left out of the quota count. With 10 documents allowed,
// overwriting one of 10 counts 9 + 1 and passes, while an eleventh counts 10 + 1 and is refused.
// Sizes are in bytes: with 700 in other documents and a limit of 1000, a value of 300 fits and one
// of 301 does not.
constexpr const char* kPut = "SELECT kelvane_upload($1, $2, $3, $4, $5, $6, $7, $8)";
constexpr const char* kForgetFailures = "DELETE FROM login_failures WHERE subject = $1 AND at <= $2";
// An aggregate without GROUP BY gives one row even when nothing matches, so the caller can read
// row 0 unchecked; coalesce turns the missing minimum into 0.
constexpr const char* kCountFailures =
    "SELECT count(*), coalesce(min(at), 0) FROM login_failures WHERE subject = $1";
constexpr const char* kAddFailure = "INSERT INTO login_failures (subject, at) VALUES ($1, $2)";
constexpr const char* kClearFailures = "DELETE FROM login_failures WHERE subject = $1";

// Two of each: while one waits for its answer (for uploads, the disk), the other gathers a batch.
constexpr int kPipelineConnections = 2;
constexpr std::size_t kMaxBatch = 64;

// The string is captured by copy because the returned function outlives the constructor argument
// it was made from.
std::function<std::unique_ptr<PgConnection>()> connector(const std::string& conninfo) {
    return [conninfo] { return std::make_unique<PgConnection>(conninfo); };
}

// Parses a whole decimal number or throws. Reading must end exactly at the end of the text, so
// "12a" is refused rather than read as 12, as are empty text and values beyond 64 bits.
std::int64_t toInt(const std::string& text) {
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        throw StoreError("postgresql: bad number " + text);
    return value;
}

// Needs a result with at least one row; both findAccount overloads check that first.
Account readAccount(const PgResult& r) {
    Account account;
    account.uid = toInt(r.text(0, 0));
    account.password.salt = r.text(0, 1);
    account.password.hash = r.text(0, 2);
    account.password.iterations = static_cast<int>(toInt(r.text(0, 3)));
    account.name = r.text(0, 4);
    return account;
}

}  // namespace

// The call may run more than once, so it must not move from what it captures or leave effects
// outside the database that a second run would repeat. The definition has to stay above its users,
// because the auto return type is deduced from this body.
template <class Call>
auto PostgresStore::withConnection(Call&& call) {
    for (;;) {
        auto db = pool_.lease();
        try {
            return call(*db);
        } catch (const StoreError&) {
            // Each failed round takes one dropped connection out of use, and a failure on a
            // connection that was not reused is rethrown, so the loop cannot go on forever against
            // a server that is down.
            if (!db->healthy()) {
                db.markBroken();
                // An idle connection the server has since dropped (a restart, an idle timeout) is no
                // fault of this request, and every call here may run again on a new one (at worst a
                // registration whose commit was lost with the connection answers 409).
                if (db.reused()) continue;
                throw;
            }
            // A failed statement inside BEGIN leaves the session aborted until it is rolled back.
            try {
                // Sent for single statements too: outside a transaction PostgreSQL answers
                // ROLLBACK with a mere warning. If it fails, the connection is given up, so that
                // no later request inherits an aborted transaction.
                db->script("ROLLBACK");
            } catch (const StoreError&) {
                db.markBroken();
            }
            // The inner handler has ended by now, so this rethrows the error of the original call
            // and not one from the ROLLBACK.
            throw;
        }
    }
}

PostgresStore::PostgresStore(const std::string& conninfo)
    : pool_(connector(conninfo)),
      uploads_(connector(conninfo), kPipelineConnections, kMaxBatch),
      reads_(connector(conninfo), kPipelineConnections, kMaxBatch) {
    withConnection([](PgConnection& db) {
        // The script opens and commits its own transaction, so an error partway leaves nothing
        // half created and withConnection rolls the session back. It can run at every start, since
        // its statements tolerate what already exists. The upload function may name kv before that
        // table is created, because PL/pgSQL looks tables up when the function runs.
        db.script(kSchema);
        return 0;
    });
}

// Returns the new uid, or nothing if the name is taken. Uids may have gaps, since an insert that
// meets a conflict still uses up a number of the sequence.
std::optional<std::int64_t> PostgresStore::addAccount(const std::string& name, const PasswordHash& password,
                                                      std::int64_t now) {
    return withConnection([&](PgConnection& db) -> std::optional<std::int64_t> {
        PgResult r = db.run(kAddAccount, {name, password.salt, password.hash,
                                          std::to_string(password.iterations), std::to_string(now)});
        if (r.rows() == 0) return std::nullopt;
        return toInt(r.text(0, 0));
    });
}

std::optional<Account> PostgresStore::findAccount(const std::string& name) {
    return withConnection([&](PgConnection& db) -> std::optional<Account> {
        PgResult r = db.run(kFindAccount, {name});
        if (r.rows() == 0) return std::nullopt;
        return readAccount(r);
    });
}

std::optional<Account> PostgresStore::findAccount(std::int64_t uid) {
    return withConnection([&](PgConnection& db) -> std::optional<Account> {
        PgResult r = db.run(kAccountByUid, {std::to_string(uid)});
        if (r.rows() == 0) return std::nullopt;
        return readAccount(r);
    });
}

// All three deletes take effect together or not at all. A document or token that another
// connection commits after its table was cleared still goes, through ON DELETE CASCADE on the
// account row. An unknown uid deletes nothing and raises no error.
void PostgresStore::deleteAccount(std::int64_t uid) {
    withConnection([&](PgConnection& db) {
        const std::string id = std::to_string(uid);
        db.script("BEGIN");
        db.run(kDeleteDocuments, {id});
        db.run(kDeleteTokens, {id});
        db.run(kDeleteAccount, {id});
        db.script("COMMIT");
        return 0;
    });
}

// The tokens go in the same transaction as the password change, so there is no moment when the new
// password holds and a session opened under the old one still works. An unknown uid changes
// nothing and is not reported.
void PostgresStore::setPassword(std::int64_t uid, const PasswordHash& password) {
    withConnection([&](PgConnection& db) {
        const std::string id = std::to_string(uid);
        db.script("BEGIN");
        db.run(kSetPassword, {id, password.salt, password.hash, std::to_string(password.iterations)});
        db.run(kDeleteTokens, {id});
        db.script("COMMIT");
        return 0;
    });
}

// Each login also clears the same account's expired tokens, which keeps them from piling up
// without a separate clean-up job. At now = 1000 a token with expires_at 1000 goes and one with
// 1001 stays. A uid without an account breaks the foreign key, and the whole transaction is rolled
// back.
void PostgresStore::addToken(const std::string& tokenHash, std::int64_t uid, std::int64_t expiresAt,
                             std::int64_t now) {
    withConnection([&](PgConnection& db) {
        db.script("BEGIN");
        db.run(kDropExpiredTokens, {std::to_string(uid), std::to_string(now)});
        db.run(kAddToken, {tokenHash, std::to_string(uid), std::to_string(expiresAt)});
        db.script("COMMIT");
        return 0;
    });
}

// An unknown token and an expired one give the same empty answer.
std::optional<std::int64_t> PostgresStore::tokenOwner(const std::string& tokenHash, std::int64_t now) {
    PgResult r = reads_.run(kTokenOwner, {tokenHash, std::to_string(now)});
    if (r.rows() == 0) return std::nullopt;
    return toInt(r.text(0, 0));
}

void PostgresStore::removeToken(const std::string& tokenHash) {
    withConnection([&](PgConnection& db) {
        db.run(kRemoveToken, {tokenHash});
        return 0;
    });
}

namespace {

// The order must match $1 to $8 of kPut. The value is taken by value so that queuePut can move a
// large document in.
std::vector<std::string> putParams(const std::string& tokenHash, const KvKey& key, std::string value,
                                   std::int64_t now, const Quota& quota) {
    return {tokenHash, key.gameId, std::to_string(key.uid), key.key, std::move(value), std::to_string(now),
            std::to_string(quota.maxDocuments), std::to_string(quota.maxBytes)};
}

// Anything but the four known words throws, as does a result without exactly one row, so an
// unexpected answer cannot pass for a stored upload.
PutOutcome putOutcomeOf(const PgResult& r) {
    const std::string outcome = r.rows() == 1 ? r.text(0, 0) : "";
    if (outcome == "stored") return PutOutcome::Stored;
    if (outcome == "quota") return PutOutcome::OverQuota;
    if (outcome == "token") return PutOutcome::NotLoggedIn;
    if (outcome == "uid") return PutOutcome::NotYours;
    throw StoreError("postgresql: kelvane_upload answered " + outcome);
}

// The order follows kValueForToken, where the uid is fourth; in putParams it is third.
std::vector<std::string> valueParams(const std::string& tokenHash, std::int64_t now, const KvKey& key) {
    return {tokenHash, key.gameId, key.key, std::to_string(key.uid), std::to_string(now)};
}

// Two levels of absence: no result at all means the token did not hold, while a result with an
// empty value means it did but no document was found for it.
std::optional<OwnedValue> ownedValueOf(const PgResult& r) {
    if (r.rows() == 0) return std::nullopt;
    OwnedValue found{toInt(r.text(0, 0)), std::nullopt};
    // kv.value is declared NOT NULL, so a NULL here can only come from the LEFT JOIN finding no
    // document.
    if (!r.isNull(0, 1)) found.value = r.text(0, 1);
    return found;
}

}  // namespace

PutOutcome PostgresStore::putValue(const std::string& tokenHash, const KvKey& key, const std::string& value,
                                   std::int64_t now, const Quota& quota) {
    return putOutcomeOf(uploads_.run(kPut, putParams(tokenHash, key, value, now, quota), key.uid));
}

void PostgresStore::queuePut(const std::string& tokenHash, const KvKey& key, std::string value, std::int64_t now,
                             const Quota& quota, PutDone done) {
    uploads_.queue(kPut, putParams(tokenHash, key, std::move(value), now, quota), key.uid,
                   [done = std::move(done)](std::optional<PgResult> rows, std::exception_ptr error) {
                       // Only a placeholder while an error is set: the receiver of done must look
                       // at the error before the outcome.
                       PutOutcome outcome = PutOutcome::Stored;
                       if (!error) {
                           // Decoding can throw, and the exception is handed to done like a failed
                           // query. The call to done stays outside the try, so an exception from
                           // done itself cannot make it run a second time.
                           try {
                               outcome = putOutcomeOf(*rows);
                           } catch (...) {
                               error = std::current_exception();
                           }
                       }
                       done(outcome, error);
                   });
}

std::optional<OwnedValue> PostgresStore::valueForToken(const std::string& tokenHash, std::int64_t now,
                                                       const KvKey& key) {
    return ownedValueOf(reads_.run(kValueForToken, valueParams(tokenHash, now, key)));
}

// Hands over the same result as valueForToken through done; when the error is set, the value is
// empty and says nothing about the token.
void PostgresStore::queueValueForToken(const std::string& tokenHash, std::int64_t now, const KvKey& key,
                                       ValueDone done) {
    reads_.queue(kValueForToken, valueParams(tokenHash, now, key), 0,
                 [done = std::move(done)](std::optional<PgResult> rows, std::exception_ptr error) {
                     std::optional<OwnedValue> found;
                     if (!error) {
                         try {
                             found = ownedValueOf(*rows);
                         } catch (...) {
                             error = std::current_exception();
                         }
                     }
                     done(std::move(found), error);
                 });
}

// Failures at or before since are deleted first, so what remains is the window to count. With
// since = 1000 and failures at 990, 1000, 1010 and 1020, two rows go and the result is 2 with 1010
// as the oldest. Running it again after a dropped connection does no harm.
FailureCount PostgresStore::loginFailures(const std::string& subject, std::int64_t since) {
    return withConnection([&](PgConnection& db) {
        db.run(kForgetFailures, {subject, std::to_string(since)});
        PgResult r = db.run(kCountFailures, {subject});
        return FailureCount{toInt(r.text(0, 0)), toInt(r.text(0, 1))};
    });
}

// The table has no unique key, so several failures of one subject at the same time each count.
void PostgresStore::addLoginFailure(const std::string& subject, std::int64_t now) {
    withConnection([&](PgConnection& db) {
        db.run(kAddFailure, {subject, std::to_string(now)});
        return 0;
    });
}

// Removes the subject's failures whatever their age, so the next count starts from zero.
void PostgresStore::clearLoginFailures(const std::string& subject) {
    withConnection([&](PgConnection& db) {
        db.run(kClearFailures, {subject});
        return 0;
    });
}

// Throws StoreError if the database cannot be reached. It goes through the pool, so a stale idle
// connection is replaced rather than reported; the two pipelines are not tested.
void PostgresStore::ping() {
    withConnection([](PgConnection& db) {
        db.run("SELECT 1");
        return 0;
    });
}

}  // namespace cloud
