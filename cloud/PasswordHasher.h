#pragma once

#include <string>

namespace cloud {

// What an account keeps of its password: the salt and the PBKDF2 result, both hex, and the rounds
// they were made with, so raising the setting later does not lock out older accounts.
struct PasswordHash {
    std::string salt;
    std::string hash;
    int iterations = 0;
};

// Salted PBKDF2-HMAC-SHA256.
class PasswordHasher {
  public:
    explicit PasswordHasher(int iterations);

    PasswordHash hash(const std::string& password) const;
    bool verify(const std::string& password, const PasswordHash& stored) const;

  private:
    int iterations_;
};

}  // namespace cloud
