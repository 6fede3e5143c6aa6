/*
 * Turns the JSON bodies of account requests into store changes and answers. Registration, login
 * and a password change end in issueToken, which puts the new token into the answer and hands the
 * store its digest. Login, password change and deletion share checkPassword, which asks the
 * limiter before it hashes and tells it how the try went. Bad input comes back as an ApiAnswer
 * with an error code; an exception from the store is not caught here and reaches the caller.
 */
#include "cloud/Accounts.h"

#include <nlohmann/json.hpp>

#include "cloud/Secrets.h"
#include "cloud/Validation.h"

namespace cloud {
namespace {

// digestOf expects two hex digits for each of these bytes, so 32 means 64 characters. A new value
// would make it refuse the tokens already handed out.
constexpr size_t kTokenBytes = 32;
constexpr size_t kMinPassword = 8;
constexpr size_t kMaxLoggedName = 64;

struct Credentials {
    std::string name;
    std::string password;
};

// A missing member and one of another type give the same empty result, so a password sent as a
// number is refused, not converted.
std::optional<std::string> stringMember(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<Credentials> readCredentials(const std::string& body) {
    // With false as the third argument broken JSON does not throw: it gives a discarded value,
    // which then fails the is_object test.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto name = stringMember(j, "name");
    auto password = stringMember(j, "password");
    if (!name || !password) return std::nullopt;
    return Credentials{*name, *password};
}

// A name as the log shows it: whatever the client sent, kept to one short line of printable text.
std::string loggedName(const std::string& name) {
    std::string out;
    // Works on bytes, so a two-byte UTF-8 letter shows as two question marks. Spaces and quotes
    // are replaced too, so a name cannot seem to end before its closing quote: a b becomes "a?b".
    for (char c : name.substr(0, kMaxLoggedName)) out += (c > 0x20 && c < 0x7f && c != '"') ? c : '?';
    return "\"" + out + (name.size() > kMaxLoggedName ? "...\"" : "\"");
}

ApiAnswer badCredentials() {
    return ApiAnswer::error(400, "the body must be {\"name\": string, \"password\": string}");
}

// Returns what is wrong, or an empty string when the password will do.
std::string passwordProblem(const std::string& password) {
    return utf8Length(password) < kMinPassword ? "a password has at least 8 characters" : "";
}

}  // namespace

Accounts::Accounts(Store& store, int pbkdf2Iterations, int tokenDays, LoginLimits limits, Clock clock,
                   Note note)
    : store_(store),
      hasher_(pbkdf2Iterations),
      tokenSeconds_(static_cast<std::int64_t>(tokenDays) * 24 * 60 * 60),
      limiter_(store, limits),
      clock_(std::move(clock)),
      note_(std::move(note)) {}

ApiAnswer Accounts::registerAccount(const std::string& body) {
    auto credentials = readCredentials(body);
    if (!credentials) return badCredentials();
    if (!isPlainName(credentials->name, 3, 64)) {
        return ApiAnswer::error(400, "a name is 3 to 64 characters of A-Z a-z 0-9 . _ -");
    }
    if (auto problem = passwordProblem(credentials->password); !problem.empty()) {
        return ApiAnswer::error(400, problem);
    }
    // The store alone decides whether the name is free. A lookup beforehand would leave a gap in
    // which another request could take it.
    auto uid = store_.addAccount(credentials->name, hasher_.hash(credentials->password), clock_());
    if (!uid) return ApiAnswer::error(409, "that name is taken");
    return issueToken(*uid);
}

ApiAnswer Accounts::login(const std::string& body, const std::string& client) {
    auto credentials = readCredentials(body);
    if (!credentials) return badCredentials();
    auto account = store_.findAccount(credentials->name);
    if (auto refused = checkPassword(account, credentials->name, credentials->password, client))
        return *refused;
    // The account is set here, because checkPassword refuses whenever it is empty.
    return issueToken(account->uid);
}

std::optional<ApiAnswer> Accounts::checkPassword(const std::optional<Account>& account,
                                                 const std::string& name, const std::string& password,
                                                 const std::string& client) {
    const std::int64_t now = clock_();
    // Asked before the hashing, so a try that is held back costs no hash and is not counted as a
    // further failure.
    if (auto wait = limiter_.retryAfter(name, client, now)) {
        note_("login held back: too many failures for name " + loggedName(name) + " from " + client);
        return ApiAnswer::tooManyTries(*wait);
    }
    // An unknown name costs the same hashing as a wrong password, so timing does not tell them apart.
    bool good = hasher_.verify(password, account ? account->password : decoy());
    // Both are needed: without an account the password was only compared with the decoy.
    if (account && good) {
        limiter_.succeeded(name);
        return std::nullopt;
    }
    limiter_.failed(name, client, now);
    note_("login failed for name " + loggedName(name) + " from " + client);
    return ApiAnswer::error(401, "wrong name or password");
}

ApiAnswer Accounts::logout(const std::string& token) {
    if (!owner(token)) return ApiAnswer::error(401, "not logged in");
    store_.removeToken(sha256Hex(token));
    return ApiAnswer::ok();
}

ApiAnswer Accounts::changePassword(std::int64_t uid, const std::string& body, const std::string& client) {
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    auto current = j.is_object() ? stringMember(j, "password") : std::nullopt;
    auto next = j.is_object() ? stringMember(j, "newPassword") : std::nullopt;
    if (!current || !next) {
        return ApiAnswer::error(400, "the body must be {\"password\": string, \"newPassword\": string}");
    }
    // Checked before the current password, so a new one that is too short costs no hashing and no
    // counted failure.
    if (auto problem = passwordProblem(*next); !problem.empty()) return ApiAnswer::error(400, problem);
    auto account = store_.findAccount(uid);
    // The account can vanish between the caller's token lookup and this one.
    if (!account) return ApiAnswer::error(401, "not logged in");
    // Uses the stored name, so wrong guesses here count towards the same limit as failed logins.
    if (auto refused = checkPassword(account, account->name, *current, client)) return *refused;
    store_.setPassword(uid, hasher_.hash(*next));
    return issueToken(uid);
}

ApiAnswer Accounts::deleteAccount(std::int64_t uid, const std::string& body, const std::string& client) {
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    auto password = j.is_object() ? stringMember(j, "password") : std::nullopt;
    if (!password) return ApiAnswer::error(400, "the body must be {\"password\": string}");
    auto account = store_.findAccount(uid);
    if (!account) return ApiAnswer::error(401, "not logged in");
    if (auto refused = checkPassword(account, account->name, *password, client)) return *refused;
    store_.deleteAccount(uid);
    note_("account " + std::to_string(uid) + " deleted");
    return ApiAnswer::ok();
}

std::optional<std::int64_t> Accounts::owner(const std::string& token) {
    auto digest = digestOf(token);
    return digest ? store_.tokenOwner(*digest, clock_()) : std::nullopt;
}

std::optional<std::string> Accounts::digestOf(const std::string& token) {
    // Text of the wrong form stops here, before any hashing or store lookup.
    if (!isLowerHex(token, kTokenBytes * 2)) return std::nullopt;
    return sha256Hex(token);
}

ApiAnswer Accounts::issueToken(std::int64_t uid) {
    std::string token = randomHex(kTokenBytes);
    std::int64_t now = clock_();
    // One clock reading serves both times. With 30 days the expiry is now + 2592000.
    store_.addToken(sha256Hex(token), uid, now + tokenSeconds_, now);
    return ApiAnswer::ok({{"uid", uid}, {"token", token}});
}

const PasswordHash& Accounts::decoy() {
    // Made on first use by the same hasher, so it has the current iteration count. call_once lets
    // simultaneous first callers wait for one value, which then stays unchanged and can be shared
    // by reference without a lock. If hashing throws, the next call tries again.
    std::call_once(decoyOnce_, [this] { decoy_ = hasher_.hash(randomHex(16)); });
    return decoy_;
}

}  // namespace cloud
