#pragma once

#include <cstdint>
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
};

struct KvKey {
    std::string gameId;
    std::int64_t uid = 0;
    std::string key;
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

    // Also forgets the account's tokens that have run out, so they do not pile up.
    virtual void addToken(const std::string& tokenHash, std::int64_t uid, std::int64_t expiresAt,
                          std::int64_t now) = 0;
    virtual std::optional<std::int64_t> tokenOwner(const std::string& tokenHash, std::int64_t now) = 0;
    virtual void removeToken(const std::string& tokenHash) = 0;

    virtual void putValue(const KvKey& key, const std::string& value, std::int64_t now) = 0;
    virtual std::optional<std::string> value(const KvKey& key) = 0;
};

}  // namespace cloud
