// kelvane.js: the game in a browser. The page mounts the save folder, downloads the resources and
// calls main(); from then on the browser's frame callback drives the game.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/host/KeyMapping.h"
#include "game/screens/GameRegistration.h"
#include "game/screens/title/AppDelegate.h"
#include "web/src/SyncedStore.h"
#include "web/src/WebHost.h"

namespace {

kelvane::WebHost* host = nullptr;
std::string lastState;

EM_BOOL frame(double nowMs, void*) {
    host->step(nowMs);
    return EM_TRUE;
}

}  // namespace

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void kelvane_login(const char* account, const char* password, int mayRegister) {
    if (host) host->login(account ? account : "", password ? password : "", mayRegister != 0);
}

// The Back keys of television browsers that SDL does not know (webOS, Tizen) come through the page.
EMSCRIPTEN_KEEPALIVE void kelvane_back_key(int pressed) {
    if (host) host->onKey(ke::KeyCode::kBack, pressed != 0);
}

// A hidden tab gets no frames: the game goes to the background (its music stops) until it shows again.
EMSCRIPTEN_KEEPALIVE void kelvane_visibility(int visible) {
    if (host) host->onVisibilityChanged(visible != 0);
}

EMSCRIPTEN_KEEPALIVE const char* kelvane_state() {
    lastState = host ? host->dumpState() : "{}";
    return lastState.c_str();
}

EMSCRIPTEN_KEEPALIVE int kelvane_frames() {
    return host ? host->frames() : 0;
}
}

int main() {
    if (!kelvane::installSyncedStore()) ke::log("web: the save cannot be kept across visits");
    GameRegistration::registerAll();
    static AppDelegate game(true);
    static kelvane::WebHost web;
    const char* origin = emscripten_run_script_string("location.origin");
    if (!web.start(origin ? origin : "")) return 1;
    host = &web;
    emscripten_request_animation_frame_loop(frame, nullptr);
    return 0;
}
