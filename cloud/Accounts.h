#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "cloud/ApiAnswer.h"
#include "cloud/Clock.h"
#include "cloud/LoginLimiter.h"
#include "cloud/PasswordHasher.h"
#include "cloud/Store.h"

namespace cloud {

// Registration, login and logout, password change and deletion, and finding the account a bearer
// token belongs to. Only the SHA-256 of a token is stored, so a copy of the database does not let
// anyone in. Every password check goes through the login limits.
class Accounts {
  public:
    using Note = std::function<void(const std::string&)>;

    Accounts(Store& store, int pbkdf2Iterations, int tokenDays, LoginLimits limits, Clock clock, Note note);

    // Both take the request body {"name":..., "password":...} and answer {"uid":N,"token":"..."}.
    ApiAnswer registerAccount(const std::string& body);
    ApiAnswer login(const std::string& body, const std::string& client);
    ApiAnswer logout(const std::string& token);
    // {"password": current, "newPassword": new}: every device is logged out, this one gets a new token.
    ApiAnswer changePassword(std::int64_t uid, const std::string& body, const std::string& client);
    // {"password": current}: the account and all its documents go.
    ApiAnswer deleteAccount(std::int64_t uid, const std::string& body, const std::string& client);

    // The uid whose live token this is.
    std::optional<std::int64_t> owner(const std::string& token);
    // What the store keeps of a token, or nothing when it cannot be one of ours.
    static std::optional<std::string> digestOf(const std::string& token);

  private:
    // Nothing when the password is the account's; else the answer that refuses it (401 or 429).
    std::optional<ApiAnswer> checkPassword(const std::optional<Account>& account, const std::string& name,
                                           const std::string& password, const std::string& client);
    ApiAnswer issueToken(std::int64_t uid);
    const PasswordHash& decoy();

    Store& store_;
    PasswordHasher hasher_;
    std::int64_t tokenSeconds_;
    LoginLimiter limiter_;
    Clock clock_;
    Note note_;
    std::once_flag decoyOnce_;
    PasswordHash decoy_;
};

}  // namespace cloud
