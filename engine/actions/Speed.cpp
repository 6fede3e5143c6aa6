/*
 * Wraps one interval action and passes start, stop and completion through to it, while step scales
 * the frame time on the way. The wrapper keeps a reference to the inner action from init to
 * destruction.
 */
#include "engine/actions/Speed.h"

#include "engine/actions/ActionInterval.h"

namespace ke {

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* wrapper = new Speed();
    return autoreleased(wrapper, wrapper->init(action, speed));
}

bool Speed::init(ActionInterval* action, float speed) {
    if (!action) return false;
    _inner = action;
    _inner->retain();
    _speed = speed;
    return true;
}

Speed::~Speed() {
    // _inner is still null when init refused a null action and autoreleased deleted the wrapper.
    if (_inner) _inner->release();
}

Speed* Speed::clone() const {
    return Speed::create(_inner->clone(), _speed);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    if (_target) _inner->step(dt * _speed);
}

bool Speed::isDone() const {
    return _inner->isDone();
}

}  // namespace ke
