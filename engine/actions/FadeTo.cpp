/*
 * Blends opacity in a straight line between the value read at start and the one given at init.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace ke {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    return autoreleased(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _to = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(_duration, _to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    // The difference is taken as int, so it can be negative: 200 to 50 at t 0.5 gives 125.
    // Rounding avoids truncating fractions.
    if (_target) _target->setOpacity(static_cast<uint8_t>(std::lround(_from + (_to - _from) * t)));
}

}  // namespace ke
