#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "cloud/ApiAnswer.h"
#include "cloud/Clock.h"
#include "cloud/PasswordHasher.h"
#include "cloud/Store.h"

namespace cloud {

// Registration, login and logout, and finding the account a bearer token belongs to. Only the
// SHA-256 of a token is stored, so a copy of the database does not let anyone in.
class Accounts {
  public:
    Accounts(Store& store, int pbkdf2Iterations, int tokenDays, Clock clock);

    // Both take the request body {"name":..., "password":...} and answer {"uid":N,"token":"..."}.
    ApiAnswer registerAccount(const std::string& body);
    ApiAnswer login(const std::string& body);
    ApiAnswer logout(const std::string& token);

    // The uid whose live token this is.
    std::optional<std::int64_t> owner(const std::string& token);

  private:
    ApiAnswer issueToken(std::int64_t uid);
    const PasswordHash& decoy();

    Store& store_;
    PasswordHasher hasher_;
    std::int64_t tokenSeconds_;
    Clock clock_;
    std::once_flag decoyOnce_;
    PasswordHash decoy_;
};

}  // namespace cloud
