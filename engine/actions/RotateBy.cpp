/*
 * Adds a growing share of an angle to the rotation read at start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace ke {

RotateBy* RotateBy::create(float duration, float angle) {
    auto* action = new RotateBy();
    return autoreleased(action, action->initWithDuration(duration, angle));
}

bool RotateBy::initWithDuration(float duration, float angle) {
    _angle = angle;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(_duration, _angle);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from _start, so rotation set by others meanwhile is overwritten. From 30 by 90, t
    // 0.5 gives 75.
    if (_target) _target->setRotation(_start + _angle * t);
}

}  // namespace ke
