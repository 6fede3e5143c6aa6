#include "engine/core/TransitionMoveInL.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace ke {

TransitionMoveInL* TransitionMoveInL::create(float duration, Scene* scene) {
    auto* transition = new TransitionMoveInL();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

float TransitionMoveInL::inSceneXAt(float progress, float width) const {
    return -width * (1 - std::clamp(progress, 0.0f, 1.0f));
}

void TransitionMoveInL::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    _outScene->visit(renderer, nodeToWorld, true);
    // The offset is applied in the transition's own space, so the scene itself keeps its position.
    const float x = inSceneXAt(getProgress(), static_cast<float>(renderer.getDesignWidth()));
    _inScene->visit(renderer, AffineTransform::translation(x, 0).then(nodeToWorld), true);
}

}  // namespace ke
