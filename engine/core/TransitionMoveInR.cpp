/*
 * Changes only the offset; the inherited code uses it to place the new scene.
 */
#include "engine/core/TransitionMoveInR.h"

#include <algorithm>

namespace ke {

TransitionMoveInR* TransitionMoveInR::create(float duration, Scene* scene) {
    auto* transition = new TransitionMoveInR();
    return autoreleased(transition, transition->initWithDuration(duration, scene));
}

// With width 800, progress 0.25 gives 600 and progress 1 gives 0.
float TransitionMoveInR::inSceneXAt(float progress, float width) const {
    return width * (1 - std::clamp(progress, 0.0f, 1.0f));
}

}  // namespace ke
