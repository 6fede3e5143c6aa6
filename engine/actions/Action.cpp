/*
 * Ties an action to its node; stop() clears only the current target, so ActionManager can still
 * look the action up by its original one.
 */
#include "engine/actions/Action.h"

namespace ke {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

}  // namespace ke
