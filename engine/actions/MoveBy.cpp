/*
 * Adds a growing share of a displacement to the position read at start, correcting that start for
 * outside moves.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace ke {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    return autoreleased(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    _delta = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(_duration, _delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // If x was last written as 10 and now reads 12, _start gains 2, so the other move survives the
    // next write.
    _start += _target->getPosition() - _previous;
    _previous = _start + _delta * t;
    _target->setPosition(_previous);
}

}  // namespace ke
