/*
 * Runs child actions side by side on one target, lasting as long as the longest. All children
 * start together; each gets its own progress until it ends, and all are stopped together in
 * stop(), including those that ended early.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace ke {

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    return autoreleased(spawn, spawn->init(actions));
}

bool Spawn::init(const Vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return false;
    _actions = actions;
    float longest = 0;
    for (FiniteTimeAction* action : _actions) longest = std::max(longest, action->getDuration());
    return ActionInterval::initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    Vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.pushBack(action->clone());
    return Spawn::create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (FiniteTimeAction* action : _actions) action->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = static_cast<double>(t) * _duration;
    // A child may stop this action, which clears _target and ends the loop.
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        double length = _actions.at(i)->getDuration();
        bool reachedEnd = now + kTimeEpsilon >= length;
        // For durations 1 and 2 with now at 1.5, the first gets 1 and the second 0.75. A zero
        // length counts as ended, so it never divides.
        double local = reachedEnd ? 1 : std::clamp(now / length, 0.0, 1.0);
        // Keeps later updates from running an ended child again, so a CallFunc is called once.
        _finished[i] = reachedEnd;
        _actions.at(i)->update(static_cast<float>(local));
    }
}

}  // namespace ke
