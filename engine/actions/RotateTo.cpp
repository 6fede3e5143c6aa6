/*
 * Works out the signed turn once at start, then applies a growing share of it.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace ke {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    return autoreleased(action, action->initWithDuration(duration, angle));
}

bool RotateTo::initWithDuration(float duration, float angle) {
    _angle = angle;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(_duration, _angle);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // The remainder lies between -180 and 180: from 350 to 10, -340 becomes 20, so the node turns
    // forward and ends with rotation 370.
    _turn = std::remainder(_angle - _start, 360.0f);
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _turn * t);
}

}  // namespace ke
