/*
 * Derives password hashes with PBKDF2 and checks passwords by deriving again with the salt and
 * rounds stored beside the hash.
 */
#include "cloud/PasswordHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "cloud/Secrets.h"

namespace cloud {
namespace {

constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

// The salt is used as its text, not decoded from hex, so hash and verify must pass the identical
// string. Changing this would invalidate every stored hash.
std::string derive(const std::string& password, const std::string& salt, int iterations) {
    unsigned char out[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), sizeof out, out) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return toHex(out, sizeof out);
}

}  // namespace

PasswordHasher::PasswordHasher(int iterations) : iterations_(iterations) {}

PasswordHash PasswordHasher::hash(const std::string& password) const {
    PasswordHash result;
    result.salt = randomHex(kSaltBytes);
    result.iterations = iterations_;
    result.hash = derive(password, result.salt, iterations_);
    return result;
}

bool PasswordHasher::verify(const std::string& password, const PasswordHash& stored) const {
    // A default-constructed PasswordHash has zero rounds and so matches no password.
    if (stored.iterations <= 0) return false;
    std::string candidate = derive(password, stored.salt, stored.iterations);
    // Sizes are compared first because CRYPTO_memcmp reads that many bytes from both; its timing
    // does not reveal where they differ.
    return candidate.size() == stored.hash.size() &&
           CRYPTO_memcmp(candidate.data(), stored.hash.data(), candidate.size()) == 0;
}

}  // namespace cloud
