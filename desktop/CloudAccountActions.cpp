/*
 * Turns a press of the account panel into a request to the cloud service and tells the player how
 * it went. run() checks that a service is set and picks the path: login and registration go to a
 * CloudLogin, while the password change, logout and deletion check their input and go through
 * post(), which adds the bridge's token. Their answers come back later to onPasswordChanged() or
 * onSignedOut(), which leave the bridge's token alone unless the code is 200.
 */
#include "desktop/CloudAccountActions.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "desktop/AccountRequest.h"
#include "desktop/CloudLogin.h"
#include "desktop/DesktopHostBridge.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "game/host/JavaCall.h"
#include "game/player/NetworkHelper.h"
#include "game/player/Userdata.h"

namespace kelvane {
namespace {

constexpr long CODE_OK = 200;
constexpr std::chrono::seconds CONNECT_TIMEOUT{10};
constexpr std::chrono::seconds TIMEOUT{30};

}  // namespace

CloudAccountActions::CloudAccountActions(DesktopHostBridge& bridge)
    : _bridge(bridge), _alive(std::make_shared<bool>(true)) {}

// Defined here, where CloudLogin is a complete type, because destroying the unique_ptr in _login
// needs it.
CloudAccountActions::~CloudAccountActions() = default;

// The request is read only during this call. What is needed later is copied into the login or the
// request body, since the request wipes its passwords when it goes.
void CloudAccountActions::run(const AccountRequest& request) {
    const std::string& action = request.action;
    if (JavaCall::getBaseUrl().empty()) {
        JavaCall::androidToast("No cloud service: start the game with --cloud URL");
        return;
    }
    // Both actions try the login first; "register" only allows a registration to follow when the
    // login is answered with 401.
    if (action == "login" || action == "register") return logIn(request, action == "register");
    if (action == "password") return changePassword(request);
    if (action == "logout" || action == "delete") return signOut(request, action == "delete");
    ke::log("cloud: no account action %s", action.c_str());
}

void CloudAccountActions::logIn(const AccountRequest& request, bool mayRegister) {
    if (request.name.empty() || request.password.empty()) {
        JavaCall::androidToast("Type the account name and the password first");
        return;
    }
    // Replacing _login destroys an earlier CloudLogin, so an answer still on its way to that one
    // is dropped and cannot compete with the new attempt.
    _login = std::make_unique<CloudLogin>(_bridge, JavaCall::getBaseUrl(),
                                          CloudLogin::Account{request.name, request.password, mayRegister, true});
    _login->start();
}

void CloudAccountActions::signOut(const AccountRequest& request, bool deleting) {
    if (_bridge.getAuthToken().empty()) {
        JavaCall::androidToast("Not logged in");
        return;
    }
    std::string body;
    // Only a deletion asks for the password again; a logout posts an empty body and relies on the
    // token.
    if (deleting) {
        if (request.password.empty()) {
            JavaCall::androidToast("Type the account's password to delete it");
            return;
        }
        body = nlohmann::json{{"password", request.password}}.dump();
    }
    post(deleting ? "/api/account/delete" : "/api/account/logout", std::move(body),
         [this, deleting](ke::HttpResponse* response) { onSignedOut(deleting, response); });
}

void CloudAccountActions::changePassword(const AccountRequest& request) {
    if (_bridge.getAuthToken().empty()) {
        JavaCall::androidToast("Log in first to change the password");
        return;
    }
    if (request.password.empty() || request.newPassword.empty()) {
        JavaCall::androidToast("Type the password and the new password first");
        return;
    }
    post("/api/account/password",
         nlohmann::json{{"password", request.password}, {"newPassword", request.newPassword}}.dump(),
         [this](ke::HttpResponse* response) { onPasswordChanged(response); });
}

void CloudAccountActions::onPasswordChanged(ke::HttpResponse* response) {
    // No response counts as code 0, which ends in the general failure message below.
    const long code = response ? response->getResponseCode() : 0;
    // With exceptions turned off, malformed JSON yields a discarded value, which fails the
    // is_object() tests below.
    const nlohmann::json body =
        response ? nlohmann::json::parse(response->getResponseDataString(), nullptr, false) : nlohmann::json();
    const nlohmann::json token = body.is_object() ? body.value("/data/token"_json_pointer, nlohmann::json())
                                                  : nlohmann::json();
    // A 200 without a token string is treated as a failure too, because there would be nothing to
    // replace the old token with.
    if (code == CODE_OK && token.is_string()) {
        // The service logged every device out; this one carries on with the token it was handed.
        _bridge.setAuthToken(token.get<std::string>());
        JavaCall::androidToast("Password changed");
        return;
    }
    ke::log("cloud: the password change was refused with code %ld", code);
    const nlohmann::json reason = body.is_object() ? body.value("message", nlohmann::json()) : nlohmann::json();
    // The service's own words are shown only for a 400 with a text message: "too short" becomes
    // "The password was not changed: too short". Other codes get the general message.
    if (code == 401) {
        JavaCall::androidToast("The password was not changed: wrong password");
    } else if (code == 400 && reason.is_string()) {
        JavaCall::androidToast("The password was not changed: " + reason.get<std::string>());
    } else {
        JavaCall::androidToast("The password could not be changed");
    }
}

void CloudAccountActions::post(const std::string& path, std::string body,
                               std::function<void(ke::HttpResponse*)> done) {
    ke::HttpRequest* request = ke::HttpRequest::create();
    request->setRequestType(ke::HttpRequest::Type::POST);
    request->setUrl(JavaCall::getBaseUrl() + path);
    request->setHeaders(
        {"Content-Type: application/json; charset=utf-8", "Authorization: Bearer " + _bridge.getAuthToken()});
    request->setRequestData(std::move(body));
    request->setConnectTimeout(CONNECT_TIMEOUT);
    request->setTimeout(TIMEOUT);
    // The callback holds only a weak reference, so it does not keep the flag alive. Once this
    // object is destroyed, lock() gives null and done, which captured this, is not called. The
    // flag's value is never read; only its lifetime counts.
    std::weak_ptr<bool> alive = _alive;
    request->setResponseCallback([alive, done = std::move(done)](ke::HttpClient*, ke::HttpResponse* response) {
        if (alive.lock()) done(response);
    });
    ke::HttpClient::getInstance()->send(request);
}

void CloudAccountActions::onSignedOut(bool deleting, ke::HttpResponse* response) {
    const long code = response ? response->getResponseCode() : 0;
    // A refusal returns before anything is cleared, so the player stays logged in and can try
    // again.
    if (code != CODE_OK) {
        ke::log("cloud: %s was refused with code %ld", deleting ? "deleting the account" : "the logout",
                code);
        // Only a deletion reads 401 as a wrong password, since a logout sends none.
        JavaCall::androidToast(deleting ? (code == 401 ? "The account was not deleted: wrong password"
                                                       : "The account could not be deleted")
                                        : "Could not log out");
        return;
    }
    // The save stays on this device; it only stops going to an account that is gone or left.
    _bridge.setAuthToken("");
    // Token, account name and signed-in user are cleared together, so that none of them still
    // points to the account that was left.
    _bridge.setAccountName("");
    Userdata::setSignedInUser(NetworkHelper::NO_USER);
    JavaCall::androidToast(deleting ? "Account deleted" : "Logged out");
}

}  // namespace kelvane
