/*
 * Adds up frame times and turns them into a progress value for update().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace ke {

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes 0.
    _duration = std::max(0.0f, duration);
    _elapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    update(progress());
}

bool ActionInterval::isDone() const {
    return _elapsed + kTimeEpsilon >= _duration;
}

float ActionInterval::progress() const {
    // Testing this first gives 1 for a zero duration at the start, with no division. Otherwise 0.5
    // s of 2 s gives 0.25.
    if (isDone()) return 1;
    return static_cast<float>(std::max(0.0, _elapsed / _duration));
}

}  // namespace ke
