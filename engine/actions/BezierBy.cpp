/*
 * Moves a node along a cubic curve by writing a new position on each update. Starting records the
 * node's position, and update adds the curve's offset at t to it. The first curve point is fixed
 * at 0, so the configured points act as offsets.
 */
#include "engine/actions/BezierBy.h"

#include "engine/scene/Node.h"

namespace ke {

namespace {
float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    return autoreleased(action, action->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    _config = config;
    return ActionInterval::initWithDuration(duration);
}

BezierBy* BezierBy::clone() const {
    return BezierBy::create(_duration, _config);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    Vec2 offset(cubic(0, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t),
                cubic(0, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t));
    // A shift made by others since the last write moves the whole curve: if x was written as 10
    // and now reads 13, _start gains 3.
    _start += _target->getPosition() - _previous;
    _previous = _start + offset;
    _target->setPosition(_previous);
}

}  // namespace ke
