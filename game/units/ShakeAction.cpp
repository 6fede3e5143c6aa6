/*
 * Places a node at random offsets from the position recorded in startWithTarget. Each update
 * starts from that position again, so offsets do not add up, but any other change to the node's
 * position during the shake is overwritten. stop puts the recorded position back.
 */
#include "game/units/ShakeAction.h"

#include <cstdlib>

#include "engine/scene/Node.h"

namespace {

// A uniform number in [0, 1) from the game's process-wide generator.
float unitRandom() {
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

}  // namespace

ShakeAction* ShakeAction::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

ShakeAction* ShakeAction::createWithStrength(float duration, float strengthX, float strengthY) {
    ShakeAction* action = new ShakeAction();
    return ke::autoreleased(action, action->initWithDuration(duration, strengthX, strengthY));
}

bool ShakeAction::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!ke::ActionInterval::initWithDuration(duration)) return false;
    m_strengthX = strengthX;
    m_strengthY = strengthY;
    return true;
}

ShakeAction::~ShakeAction() = default;

ShakeAction* ShakeAction::clone() const {
    // Only the duration and strengths carry over; the copy records its own start position when it
    // is started.
    return createWithStrength(_duration, m_strengthX, m_strengthY);
}

void ShakeAction::startWithTarget(ke::Node* target) {
    ke::ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void ShakeAction::update(float t) {
    if (!_target) return;
    // With strength 10, a random 0.75 gives 15 - 10 = 5, which at t = 0.5 becomes a shift of 2.5.
    const float dx = (unitRandom() * 2.0f * m_strengthX - m_strengthX) * t;
    const float dy = (unitRandom() * 2.0f * m_strengthY - m_strengthY) * t;
    _target->setPosition(m_startPosition + ke::Vec2(dx, dy));
}

void ShakeAction::stop() {
    // Restoring needs _target, so it comes before the base class ends the action.
    if (_target) _target->setPosition(m_startPosition);
    ke::ActionInterval::stop();
}
