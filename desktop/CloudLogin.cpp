/*
 * Logs an account in over HTTP, registers it if allowed, fetches its save and hands uid and save
 * to the game. start() sends the login and each answer starts the next step: onAccountAnswer()
 * sends a registration, fails, or stores the token and calls fetchDocument(), whose callback
 * finishes the chain. _state tells the shared answer handler which request was answered. The
 * password is wiped once no further request needs it.
 */
#include "desktop/CloudLogin.h"

#include "game/host/JavaCall.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "desktop/DesktopHostBridge.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "game/host/HostEntryPoints.h"
#include "game/player/NetworkHelper.h"

namespace kelvane {

namespace {

constexpr long CODE_OK = 200;
constexpr long CODE_UNKNOWN_ACCOUNT = 401;
constexpr std::chrono::seconds CONNECT_TIMEOUT{10};
constexpr std::chrono::seconds TIMEOUT{30};
constexpr std::size_t MAX_REASON = 200;

// {"code":200,"data":{"uid":N,"token":"…"}} → uid and token; false for anything else.
bool readSession(const std::string& body, int& uid, std::string& token) {
    // Malformed JSON gives a discarded value instead of an exception and is turned away by
    // is_object().
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object()) return false;
    const nlohmann::json& data = answer["data"];
    if (!data.contains("uid") || !data["uid"].is_number_integer() || !data.contains("token") ||
        !data["token"].is_string())
        return false;
    // Read as 64 bits so that the range check sees the real number: 2147483648, one past the
    // largest 32-bit int, is refused instead of being narrowed to a wrong uid.
    const std::int64_t id = data["uid"].get<std::int64_t>();
    if (id <= 0 || id > std::numeric_limits<int>::max()) return false;
    uid = static_cast<int>(id);
    token = data["token"].get<std::string>();
    // The outputs are already written when an empty token returns false, so a caller may use them
    // only on true.
    return !token.empty();
}

// What the service says about a refusal ({"code":400,"message":"…"}), kept to one short line of
// printable text since it goes into the log; "" when it says nothing.
std::string refusalReason(const std::string& body) {
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains("message") || !answer["message"].is_string()) return "";
    std::string reason;
    for (char c : answer["message"].get<std::string>()) {
        if (reason.size() == MAX_REASON) break;
        // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from being
        // blanked as control characters. A line break becomes a space, so a message cannot spread
        // over several log lines.
        reason += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? ' ' : c;
    }
    return reason;
}

}  // namespace

CloudLogin::CloudLogin(DesktopHostBridge& bridge, std::string baseUrl, Account account)
    : _bridge(bridge),
      _baseUrl(std::move(baseUrl)),
      _account(std::move(account)),
      _alive(std::make_shared<bool>(true)) {}

CloudLogin::~CloudLogin() {
    forgetPassword();
}

void CloudLogin::start() {
    ke::log("cloud: logging in as %s", _account.name.c_str());
    _state = State::LoggingIn;
    sendAccountRequest("api/account/login");
}

void CloudLogin::sendAccountRequest(const char* path) {
    ke::HttpRequest* request = ke::HttpRequest::create();
    request->setRequestType(ke::HttpRequest::Type::POST);
    request->setUrl(_baseUrl + "/" + path);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    request->setRequestData(nlohmann::json{{"name", _account.name}, {"password", _account.password}}.dump());
    request->setConnectTimeout(CONNECT_TIMEOUT);
    request->setTimeout(TIMEOUT);
    // A weak reference lets the flag die with this object; the callback then finds it gone and
    // leaves this untouched.
    std::weak_ptr<bool> alive = _alive;
    request->setResponseCallback([this, alive](ke::HttpClient*, ke::HttpResponse* response) {
        if (alive.lock()) onAccountAnswer(response);
    });
    ke::HttpClient::getInstance()->send(request);
}

void CloudLogin::onAccountAnswer(ke::HttpResponse* response) {
    const long code = response->getResponseCode();
    // Registration is tried once at most: _state becomes Registering before the request goes out,
    // so a 401 to that request falls through to fail(). The password must be kept until then, as
    // the registration sends it again.
    if (_state == State::LoggingIn && code == CODE_UNKNOWN_ACCOUNT && _account.mayRegister) {
        ke::log("cloud: the service does not know %s; registering it", _account.name.c_str());
        _state = State::Registering;
        sendAccountRequest("api/account/register");
        return;
    }
    int uid = 0;
    std::string token;
    // A 200 whose body holds no usable session is a failure as well, and is reported with its code
    // like a refusal.
    if (code != CODE_OK || !readSession(response->getResponseDataString(), uid, token)) {
        const char* what = _state == State::Registering ? "registering" : "the login";
        // Code 0 means there was no HTTP status to report, so the client's own error text is used.
        if (code == 0) return fail(std::string(what) + " failed: " + response->getErrorBuffer());
        const std::string reason = refusalReason(response->getResponseDataString());
        if (reason.empty()) return fail(std::string(what) + " was refused with code " + std::to_string(code));
        return fail(std::string(what) + " was refused: " + reason + " (code " + std::to_string(code) + ")");
    }
    forgetPassword();
    // Set before fetchDocument(), which hands getGameData() the uid but no token.
    _bridge.setAuthToken(token);
    _bridge.setAccountName(_account.name);
    fetchDocument(uid);
}

void CloudLogin::fetchDocument(int uid) {
    ke::log("cloud: logged in as user %d; fetching the save", uid);
    _state = State::Fetching;
    std::weak_ptr<bool> alive = _alive;
    NetworkHelper::getGameData(
        [this, alive, uid](int result, const std::string& text) {
            if (!alive.lock()) return;
            // Without the document the login is not handed over: an empty one would start a new
            // player and replace the cloud copy with a fresh save.
            if (result != REQUEST_OK) return fail("the save could not be fetched");
            // The state changes before the game's entry point runs, so code called from there
            // already sees LoggedIn.
            _state = State::LoggedIn;
            if (_account.announce) JavaCall::androidToast("Logged in as " + _account.name);
            Java_com_core_JniCall_loginSuccess(uid, text.c_str());
        },
        NetworkHelper::GAME_ID, uid);
}

// Shared end of the failing paths: it wipes the password, so another attempt needs a new
// CloudLogin.
void CloudLogin::fail(const std::string& why) {
    forgetPassword();
    _state = State::Failed;
    ke::log("cloud: %s; the save stays on this device", why.c_str());
    if (_account.announce) JavaCall::androidToast("Cloud account: " + why);
}

void CloudLogin::forgetPassword() {
    // Overwritten first, because clear() alone sets the length to zero and leaves the characters
    // in the buffer. A repeated call, as from the destructor, finds an empty string.
    std::fill(_account.password.begin(), _account.password.end(), '\0');
    _account.password.clear();
}

}  // namespace kelvane
