#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cloud/Store.h"

namespace cloud {

struct LoginLimits {
    int perAccount = 10;  // failed logins of one name within the window
    int perAddress = 50;  // failed logins from one client address within the window
    std::int64_t windowSeconds = 15 * 60;
};

// Counts failed password checks per account name and per client address in the store, so every
// copy of the service behind one database sees the same counts. While either count is at its limit,
// no password is checked at all, the right one included.
class LoginLimiter {
  public:
    LoginLimiter(Store& store, LoginLimits limits);

    // Seconds until a password may be tried again for this name from this address, or nothing.
    std::optional<std::int64_t> retryAfter(const std::string& name, const std::string& address,
                                           std::int64_t now);
    void failed(const std::string& name, const std::string& address, std::int64_t now);
    void succeeded(const std::string& name);

  private:
    std::optional<std::int64_t> wait(const std::string& subject, int limit, std::int64_t now);

    Store& store_;
    LoginLimits limits_;
};

}  // namespace cloud
