#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "cloud/PasswordHasher.h"

namespace cloud {

// A database that failed or could not be reached; the server answers it with 500.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Account {
    std::int64_t uid = 0;
    PasswordHash password;
    std::string name;
};

struct KvKey {
    std::string gameId;
    std::int64_t uid = 0;
    std::string key;
};

// How much one account may keep: documents over all games and keys, and their bytes.
struct Quota {
    std::int64_t maxDocuments = 16;
    std::int64_t maxBytes = 4 * 1024 * 1024;
};

// NotLoggedIn: the token is unknown or has run out; NotYours: it is another account's.
enum class PutOutcome { Stored, OverQuota, NotLoggedIn, NotYours };

// A read as one look-up: whose token it is and, when the key is that account's, its document.
struct OwnedValue {
    std::int64_t owner = 0;
    std::optional<std::string> value;  // nothing stored, or the key is another account's
};

// Failed logins of one subject (an account name or a client address) that are still counted.
struct FailureCount {
    std::int64_t count = 0;
    std::int64_t oldest = 0;  // when the oldest of them happened
};

// Where accounts, token digests and documents live. Every method is safe to call from several
// request threads at once; times are seconds since 1970.
class Store {
  public:
    virtual ~Store() = default;

    virtual const char* kind() const = 0;

    // The new account's uid, or nothing when the name is taken.
    virtual std::optional<std::int64_t> addAccount(const std::string& name, const PasswordHash& password,
                                                   std::int64_t now) = 0;
    virtual std::optional<Account> findAccount(const std::string& name) = 0;
    virtual std::optional<Account> findAccount(std::int64_t uid) = 0;
    // The account, its tokens and its documents, all in one transaction.
    virtual void deleteAccount(std::int64_t uid) = 0;
    // A new password logs every device out.
    virtual void setPassword(std::int64_t uid, const PasswordHash& password) = 0;

    // Also forgets the account's tokens that have run out, so they do not pile up.
    virtual void addToken(const std::string& tokenHash, std::int64_t uid, std::int64_t expiresAt,
                          std::int64_t now) = 0;
    virtual std::optional<std::int64_t> tokenOwner(const std::string& tokenHash, std::int64_t now) = 0;
    virtual void removeToken(const std::string& tokenHash) = 0;

    // Stores the document for the holder of the token with this digest, when key.uid is theirs;
    // the token is checked in the same statement (a second round trip on a database server
    // otherwise). Acknowledged only once the store has it durably. The quota counts every
    // document of the account except the one being replaced.
    virtual PutOutcome putValue(const std::string& tokenHash, const KvKey& key, const std::string& value,
                                std::int64_t now, const Quota& quota) = 0;
    // Told the outcome of a queued put; `error` is set, and the outcome meaningless, when the store failed.
    using PutDone = std::function<void(PutOutcome outcome, std::exception_ptr error)>;
    // Whether queuePut returns without waiting for the put: then a server need not hold a thread for it.
    virtual bool queuesPuts() const { return false; }
    // putValue whose outcome goes to `done`: from a thread of the store's own when it queues puts,
    // else from this call.
    virtual void queuePut(const std::string& tokenHash, const KvKey& key, std::string value, std::int64_t now,
                          const Quota& quota, PutDone done) {
        PutOutcome outcome = PutOutcome::Stored;
        try {
            outcome = putValue(tokenHash, key, value, now, quota);
        } catch (...) {
            done(outcome, std::current_exception());
            return;
        }
        done(outcome, nullptr);
    }
    // Nothing when the token is unknown or has run out. One statement: a query is the commonest
    // request, and checking its token on its own cost a second read (a second round trip on a
    // database server).
    virtual std::optional<OwnedValue> valueForToken(const std::string& tokenHash, std::int64_t now,
                                                    const KvKey& key) = 0;
    // Told the result of a queued read; `error` is set, and the result meaningless, when the store failed.
    using ValueDone = std::function<void(std::optional<OwnedValue> found, std::exception_ptr error)>;
    // Whether queueValueForToken returns without waiting for the read.
    virtual bool queuesReads() const { return false; }
    // valueForToken whose result goes to `done`: from a thread of the store's own when it queues
    // reads, else from this call.
    virtual void queueValueForToken(const std::string& tokenHash, std::int64_t now, const KvKey& key,
                                    ValueDone done) {
        std::optional<OwnedValue> found;
        try {
            found = valueForToken(tokenHash, now, key);
        } catch (...) {
            done(std::nullopt, std::current_exception());
            return;
        }
        done(std::move(found), nullptr);
    }

    // Failures after `since`; counting also forgets older ones.
    virtual FailureCount loginFailures(const std::string& subject, std::int64_t since) = 0;
    virtual void addLoginFailure(const std::string& subject, std::int64_t now) = 0;
    virtual void clearLoginFailures(const std::string& subject) = 0;

    // Throws StoreError when the database cannot answer.
    virtual void ping() = 0;
};

}  // namespace cloud
