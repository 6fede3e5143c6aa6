/*
 * Forwards the game's requests to static methods of the host class, through whichever HostBridge
 * is current at the moment of the call. Requests without an answer go through callVoid and
 * questions through callString, so these two helpers alone deal with a missing bridge. Nothing is
 * cached here: each getter asks the host again.
 */
#include "game/host/JavaCall.h"

#include <algorithm>

#include "game/host/HostBridge.h"

namespace {

void callVoid(const char* method, const char* signature, const std::vector<HostBridge::Argument>& args) {
    if (HostBridge* bridge = HostBridge::current()) {
        bridge->callStaticVoidMethod(JavaCall::HOST_CLASS, method, signature, args);
    }
}

std::string callString(const char* method) {
    std::string text;
    HostBridge* bridge = HostBridge::current();
    // A failed call gives "" even if `text` was already partly written, so callers cannot tell a
    // failure from an empty answer.
    if (!bridge ||
        !bridge->callStaticStringMethod(JavaCall::HOST_CLASS, method, "()Ljava/lang/String;", text))
        return "";
    return text;
}

}  // namespace

std::string JavaCall::getBaseUrl() {
    return callString("getBaseUrl");
}

std::string JavaCall::getAuthToken() {
    return callString("getAuthToken");
}

void JavaCall::androidToast(const std::string& text) {
    callVoid("androidToast", "(Ljava/lang/String;)V", {text});
}

void JavaCall::changeBg(int background) {
    callVoid("changeBg", "(I)V", {background});
}

void JavaCall::showSetting() {
    callVoid("showSetting", "()V", {});
}

// The signature must agree with the arguments in number, type and order: (III)V is three ints and
// no result. send_datapoint(9008, 5) arrives here as 9008, -1, 5.
void JavaCall::uploadDataPointThree(int code, int a, int b) {
    callVoid("uploadDataPointThree", "(III)V", {code, a, b});
}

void JavaCall::accountAction(const std::string& action, const AccountEntry& typed) {
    std::vector<HostBridge::Argument> args = {action, typed.name, typed.password, typed.newPassword};
    callVoid("accountAction", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", args);
    // std::get throws when an argument holds anything but a string, so an int added to `args`
    // would break this loop.
    for (HostBridge::Argument& arg : args) {
        std::string& text = std::get<std::string>(arg);
        std::fill(text.begin(), text.end(), '\0');
    }
}

std::string JavaCall::getAccountName() {
    return callString("getAccountName");
}

std::string JavaCall::getSuggestedAccount() {
    return callString("getSuggestedAccount");
}

std::string JavaCall::getSuggestedPassword() {
    return callString("getSuggestedPassword");
}

std::string JavaCall::getSuggestedNewPassword() {
    return callString("getSuggestedNewPassword");
}
