#include "game/host/HostEntryPoints.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "game/player/NetworkHelper.h"
#include "game/player/Userdata.h"

namespace {

constexpr int KEY_X = 147;
// The host numbers its buttons this far above the game's key codes.
constexpr int HOST_NUMBER_OFFSET = 110;

// A press and its release at once, through the same dispatch as a key of the remote control.
void pressKey(int code) {
    ke::EventDispatcher* dispatcher = ke::Director::getInstance()->getEventDispatcher();
    ke::EventKeyboard pressed(code, true);
    dispatcher->dispatchEvent(&pressed);
    ke::EventKeyboard released(code, false);
    dispatcher->dispatchEvent(&released);
}

}  // namespace

extern "C" {

void Java_com_core_JniCall_loginSuccess(int uid, const char* document) {
    const std::string text = document ? document : "";
    ke::log("Jni loginSuccess:%d%s", uid, text.c_str());
    Userdata::setSignedInUser(uid);
    ke::log("cccccccccccc");
    Userdata::onGetDataComplete(REQUEST_OK, text);
    ke::log("dddddddddddddd");
}

void Java_com_core_JniCall_loginOut() {
    ke::log("Jni loginOut");
}

void Java_com_morvik_kelvane_KelvaneDefensive_clickX() {
    ke::log("Jni clickXButton");
    pressKey(KEY_X);
}

void Java_com_morvik_kelvane_KelvaneDefensive_clickNumber(int number) {
    ke::log("Jni clickNumberButton");
    pressKey(number - HOST_NUMBER_OFFSET);
}

void Java_com_morvik_kelvane_KelvaneDefensive_nativeExit() {
    ke::Director::getInstance()->end();
}

const char* Java_com_morvik_kelvane_KelvaneDefensive_nativeGetString() {
    return "";
}
}
