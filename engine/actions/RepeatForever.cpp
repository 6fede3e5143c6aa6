/*
 * Drives one retained inner action through its own step rather than through update, restarting it
 * each time it is done. Each restart calls startWithTarget, so a relative action such as MoveBy
 * measures from where the last run left the node.
 */
#include "engine/actions/RepeatForever.h"

namespace ke {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    return autoreleased(repeat, repeat->init(action));
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    _inner = action;
    _inner->retain();
    return ActionInterval::initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(_inner->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    _elapsed += dt;
    _inner->step(dt);
    while (_target && _inner->isDone()) {
        // Read before the restart: a run of 0.5 s whose elapsed time is 0.7 hands 0.2 to the next.
        // A surplus longer than a whole run goes round the loop again.
        double surplus = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        // A zero-length loop runs once a frame rather than for ever within one.
        if (_inner->getDuration() <= kTimeEpsilon) return;
        _inner->step(static_cast<float>(surplus));
    }
}

}  // namespace ke
