/*
 * Maps its own progress onto successive runs of one retained inner action. _done counts finished
 * runs, and the inner action is running only while _done is below _times; start, update and stop
 * all rely on this.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace ke {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    return autoreleased(repeat, repeat->init(action, times));
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    _inner = action;
    _inner->retain();
    _times = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const {
    return Repeat::create(_inner->clone(), _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _done = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_done < _times) _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    double now = static_cast<double>(t) * _duration;
    double length = _inner->getDuration();
    // One update may finish several runs: with length 0.5, three times and now at 1.2, two runs
    // end and the third gets 0.4. Zero-length runs all finish here, so the division below is never
    // reached with length 0.
    while (_target && _done < _times && now + kTimeEpsilon >= (_done + 1) * length) {
        _inner->update(1);
        // The inner update may have stopped this action, which clears _target; no further run may
        // start then.
        if (!_target) return;
        _inner->stop();
        if (++_done < _times) _inner->startWithTarget(_target);
    }
    if (_target && _done < _times && length > 0) {
        _inner->update(static_cast<float>(std::clamp((now - _done * length) / length, 0.0, 1.0)));
    }
}

}  // namespace ke
