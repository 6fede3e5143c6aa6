#include "engine/core/TransitionMoveInL.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace ke {

TransitionMoveInL* TransitionMoveInL::create(float duration, Scene* scene) {
    auto* transition = new TransitionMoveInL();
    return autoreleased(transition, transition->initWithDuration(duration, scene));
}

float TransitionMoveInL::inSceneXAt(float progress, float width) const {
    return -width * (1 - std::clamp(progress, 0.0f, 1.0f));
}

void TransitionMoveInL::onEnter() {
    TransitionScene::onEnter();
    placeInScene();
}

void TransitionMoveInL::finish() {
    _inScene->setPosition(0, 0);
    TransitionScene::finish();
}

// The scene itself moves, not just its picture: particles and touches need its true place.
void TransitionMoveInL::placeInScene() {
    _inScene->setPosition(inSceneXAt(getProgress(), Director::getInstance()->getWinSize().width), 0);
}

}  // namespace ke
