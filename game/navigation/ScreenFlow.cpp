/*
 * Does the part of changing screens that does not depend on the request type: the templates in the
 * header find a maker and build the node, then call show(), lay() or refused() here with plain
 * nodes and text.
 */
#include "game/navigation/ScreenFlow.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/core/TransitionMoveInL.h"
#include "engine/core/TransitionMoveInR.h"
#include "engine/core/TransitionPageTurn.h"
#include "engine/scene/Scene.h"

namespace {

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
        // Without a transition the bare scene is returned and `seconds` goes unused.
        case ScreenFlow::Transition::None:
            break;
    }
    return scene;
}

}  // namespace

void ScreenFlow::show(ke::Scene* scene, Transition transition, float seconds) {
    ke::Director::getInstance()->replaceScene(wrapped(scene, transition, seconds));
}

void ScreenFlow::lay(ke::Node* popup, ke::Node& parent, int z, int tag) {
    if (tag == -1) {
        parent.addChild(popup, z);
    } else {
        parent.addChild(popup, z, tag);
    }
}

void ScreenFlow::refused(const char* what, const std::string& request) {
    // Reached both when no maker is registered and when the maker returned null; a default shop
    // request, for example, is logged as "shop:0".
    ke::log("screens: no %s answers \"%s\"; staying here", what, request.c_str());
}
