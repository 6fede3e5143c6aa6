/*
 * Answers the game's host calls on the desktop by matching class name, method name, JNI-style
 * signature and arguments against a fixed set. A void call that matches becomes a recorded line or
 * is handed to the account handler; a string call reads a member or the environment. Both entry
 * points return true when the call was matched and false otherwise. The account handler, token and
 * account name arrive through setters after construction, so the same call can answer differently
 * as a run goes on.
 */
#include "desktop/DesktopHostBridge.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "game/host/JavaCall.h"

namespace kelvane {

namespace {

bool isInt(const HostBridge::Argument& a) {
    return std::holds_alternative<int>(a);
}
bool isText(const HostBridge::Argument& a) {
    return std::holds_alternative<std::string>(a);
}

// getenv gives null for an unset variable, and a std::string must not be built from null. Unset
// and set-but-empty therefore both read as "".
std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// The loop drops several trailing slashes, not just one, and its empty check keeps back() off an
// empty string: an address of just "/" ends as "".
DesktopHostBridge::DesktopHostBridge(std::string cloudUrl) : _cloudUrl(std::move(cloudUrl)) {
    // The game adds its own "/"; an address given with one would make every path start with "//".
    while (!_cloudUrl.empty() && _cloudUrl.back() == '/') _cloudUrl.pop_back();
}

// The line is kept and logged in either case; onConsole only adds the printed copy. Text goes
// through "%s", so a percent sign in a toast is not read as a format.
void DesktopHostBridge::say(const std::string& line, bool onConsole) {
    _lines.push_back(line);
    ke::log("host: %s", line.c_str());
    if (onConsole) std::printf("%s\n", line.c_str());
}

bool DesktopHostBridge::callStaticVoidMethod(const std::string& className, const std::string& method,
                                             const std::string& signature,
                                             const std::vector<Argument>& args) {
    if (className != JavaCall::HOST_CLASS) return false;
    // Count and type are tested before std::get, which throws when the variant holds another type.
    // A new method here needs the same order of checks.
    if (method == "androidToast" && signature == "(Ljava/lang/String;)V" && args.size() == 1 &&
        isText(args[0])) {
        say("toast: " + std::get<std::string>(args[0]), true);
        return true;
    }
    if (method == "changeBg" && signature == "(I)V" && args.size() == 1 && isInt(args[0])) {
        _background = std::get<int>(args[0]);
        say("background " + std::to_string(_background), false);
        return true;
    }
    if (method == "showSetting" && signature == "()V" && args.empty()) {
        say("the account and settings page belongs to the phone's host; the desktop has none", false);
        return true;
    }
    if (method == "accountAction" &&
        signature == "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V" &&
        args.size() == 4 && std::all_of(args.begin(), args.end(), isText)) {
        // The handler is empty until setAccountActions is called, and calling an empty
        // std::function throws. Without one the player gets a toast, and the call still counts as
        // handled.
        if (_accountActions) {
            _accountActions(AccountRequest{std::get<std::string>(args[0]), std::get<std::string>(args[1]),
                                           std::get<std::string>(args[2]), std::get<std::string>(args[3])});
        } else {
            say("toast: there is no cloud service to keep an account with", true);
        }
        return true;
    }
    if (method == "uploadDataPointThree" && signature == "(III)V" && args.size() == 3 && isInt(args[0]) &&
        isInt(args[1]) && isInt(args[2])) {
        say("data point " + std::to_string(std::get<int>(args[0])) + " " +
                std::to_string(std::get<int>(args[1])) + " " + std::to_string(std::get<int>(args[2])),
            false);
        return true;
    }
    // Also reached by a known method name whose signature or arguments do not fit.
    return false;
}

// `result` is written only when true is returned; on false the caller's string is left as it was.
bool DesktopHostBridge::callStaticStringMethod(const std::string& className, const std::string& method,
                                               const std::string& signature, std::string& result) {
    if (className != JavaCall::HOST_CLASS || signature != "()Ljava/lang/String;") return false;
    if (method == "getBaseUrl") {
        result = _cloudUrl;
        return true;
    }
    if (method == "getAuthToken") {
        result = _authToken;
        return true;
    }
    if (method == "getAccountName") {
        result = _accountName;
        return true;
    }
    // Read from the environment at each call. DesktopHost::open() copies --account into this
    // variable, so the option wins over a value inherited from the shell.
    if (method == "getSuggestedAccount") {
        result = fromEnvironment("KELVANE_CLOUD_ACCOUNT");
        return true;
    }
    if (method == "getSuggestedPassword") {
        result = fromEnvironment("KELVANE_CLOUD_PASSWORD");
        return true;
    }
    if (method == "getSuggestedNewPassword") {
        result = fromEnvironment("KELVANE_CLOUD_NEW_PASSWORD");
        return true;
    }
    return false;
}

}  // namespace kelvane
