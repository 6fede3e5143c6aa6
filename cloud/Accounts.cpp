#include "cloud/Accounts.h"

#include <nlohmann/json.hpp>

#include "cloud/Secrets.h"
#include "cloud/Validation.h"

namespace cloud {
namespace {

constexpr size_t kTokenBytes = 32;
constexpr size_t kMinPassword = 8;

struct Credentials {
    std::string name;
    std::string password;
};

std::optional<Credentials> readCredentials(const std::string& body) {
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto name = j.find("name");
    auto password = j.find("password");
    if (name == j.end() || password == j.end() || !name->is_string() || !password->is_string()) {
        return std::nullopt;
    }
    return Credentials{name->get<std::string>(), password->get<std::string>()};
}

}  // namespace

Accounts::Accounts(Store& store, int pbkdf2Iterations, int tokenDays, Clock clock)
    : store_(store),
      hasher_(pbkdf2Iterations),
      tokenSeconds_(static_cast<std::int64_t>(tokenDays) * 24 * 60 * 60),
      clock_(std::move(clock)) {}

ApiAnswer Accounts::registerAccount(const std::string& body) {
    auto credentials = readCredentials(body);
    if (!credentials)
        return ApiAnswer::error(400, "the body must be {\"name\": string, \"password\": string}");
    if (!isPlainName(credentials->name, 3, 64)) {
        return ApiAnswer::error(400, "a name is 3 to 64 characters of A-Z a-z 0-9 . _ -");
    }
    if (utf8Length(credentials->password) < kMinPassword) {
        return ApiAnswer::error(400, "a password has at least 8 characters");
    }
    auto uid = store_.addAccount(credentials->name, hasher_.hash(credentials->password), clock_());
    if (!uid) return ApiAnswer::error(409, "that name is taken");
    return issueToken(*uid);
}

ApiAnswer Accounts::login(const std::string& body) {
    auto credentials = readCredentials(body);
    if (!credentials)
        return ApiAnswer::error(400, "the body must be {\"name\": string, \"password\": string}");
    auto account = store_.findAccount(credentials->name);
    // An unknown name costs the same hashing as a wrong password, so timing does not tell them apart.
    bool good = hasher_.verify(credentials->password, account ? account->password : decoy());
    if (!account || !good) return ApiAnswer::error(401, "wrong name or password");
    return issueToken(account->uid);
}

ApiAnswer Accounts::logout(const std::string& token) {
    if (!owner(token)) return ApiAnswer::error(401, "not logged in");
    store_.removeToken(sha256Hex(token));
    return ApiAnswer::ok();
}

std::optional<std::int64_t> Accounts::owner(const std::string& token) {
    if (!isLowerHex(token, kTokenBytes * 2)) return std::nullopt;
    return store_.tokenOwner(sha256Hex(token), clock_());
}

ApiAnswer Accounts::issueToken(std::int64_t uid) {
    std::string token = randomHex(kTokenBytes);
    std::int64_t now = clock_();
    store_.addToken(sha256Hex(token), uid, now + tokenSeconds_, now);
    return ApiAnswer::ok({{"uid", uid}, {"token", token}});
}

const PasswordHash& Accounts::decoy() {
    std::call_once(decoyOnce_, [this] { decoy_ = hasher_.hash(randomHex(16)); });
    return decoy_;
}

}  // namespace cloud
