/*
 * Maps its own progress onto a list of child actions, of which at most one is running. _current
 * and _currentStarted say which child that is and whether it needs a stop. Each child starts only
 * when its turn comes, so it reads the node's state as the previous child left it.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace ke {

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    return autoreleased(sequence, sequence->init(actions));
}

bool Sequence::init(const Vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return false;
    _actions = actions;
    double end = 0;
    for (FiniteTimeAction* action : _actions) {
        end += action->getDuration();
        // Running totals: durations 1, 0 and 2 give 1, 1 and 3.
        _ends.push_back(end);
    }
    return ActionInterval::initWithDuration(static_cast<float>(end));
}

Sequence* Sequence::clone() const {
    Vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.pushBack(action->clone());
    return Sequence::create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    if (_currentStarted) _actions.at(_current)->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    double now = static_cast<double>(t) * _duration;
    // Any child may stop this sequence (a callback that stops the node's actions); _target then
    // becomes null and nothing more may start.
    while (_target) {
        FiniteTimeAction* child = _actions.at(_current);
        if (!_currentStarted) {
            child->startWithTarget(_target);
            _currentStarted = true;
        }
        bool reachedEnd = now + kTimeEpsilon >= _ends[_current];
        // With those durations and now at 1.5, the first two children each get update(1) and stop,
        // then the third starts and gets 0.25. The last child never takes this branch; it stays
        // started until stop().
        if (reachedEnd && _current + 1 < _actions.size()) {
            child->update(1);
            if (!_target) return;
            child->stop();
            _currentStarted = false;
            ++_current;
            continue;
        }
        double start = _current == 0 ? 0 : _ends[_current - 1];
        double length = child->getDuration();
        // A child at its end gets exactly 1, which also avoids dividing by a zero length.
        double local = reachedEnd || length <= 0 ? 1 : std::clamp((now - start) / length, 0.0, 1.0);
        child->update(static_cast<float>(local));
        return;
    }
}

}  // namespace ke
