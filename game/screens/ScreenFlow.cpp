/*
 * Changes screens by text request: the builders at the end compose a name with its arguments, and
 * replace has the scene registry make the scene, wraps it in a transition and hands it to the
 * director.
 */
#include "game/screens/ScreenFlow.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/core/TransitionMoveInL.h"
#include "engine/core/TransitionMoveInR.h"
#include "engine/core/TransitionPageTurn.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/scene/Scene.h"

namespace {

// None falls through to the bare scene and ignores `seconds`; each other value returns a
// transition that carries the scene.
ke::Scene* wrapped(ke::Scene* scene, ScreenFlow::Transition transition, float seconds) {
    switch (transition) {
        case ScreenFlow::Transition::Fade:
            return ke::TransitionFade::create(seconds, scene);
        case ScreenFlow::Transition::MoveInFromLeft:
            return ke::TransitionMoveInL::create(seconds, scene);
        case ScreenFlow::Transition::MoveInFromRight:
            return ke::TransitionMoveInR::create(seconds, scene);
        case ScreenFlow::Transition::PageTurn:
            return ke::TransitionPageTurn::create(seconds, scene);
        case ScreenFlow::Transition::None:
            break;
    }
    return scene;
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

}  // namespace

bool ScreenFlow::replace(const std::string& request, Transition transition, float seconds) {
    // The new scene is made before the director is touched, so a request that fails leaves the
    // running scene in place.
    ke::Scene* scene = ke::SceneRegistry::getInstance().create(request);
    if (!scene) {
        ke::log("screens: no screen answers \"%s\"; staying here", request.c_str());
        return false;
    }
    ke::Director::getInstance()->replaceScene(wrapped(scene, transition, seconds));
    return true;
}

std::string ScreenFlow::title() {
    return "title";
}

// Both flags are written as 1 or 0 and are always present, so the argument positions stay fixed:
// level 12 with the preparation open, not from a result, is "map:12:1:0".
std::string ScreenFlow::levelMap(int level, bool openPreparation, bool fromResult) {
    return "map:" + std::to_string(level) + ":" + flag(openPreparation) + ":" + flag(fromResult);
}

std::string ScreenFlow::battle(int level) {
    return "battle:" + std::to_string(level);
}

std::string ScreenFlow::shop(int origin) {
    return "shop:" + std::to_string(origin);
}

std::string ScreenFlow::strengthen(int origin) {
    return "strengthen:" + std::to_string(origin);
}

std::string ScreenFlow::cardDraw(int origin) {
    return "draw:" + std::to_string(origin);
}
