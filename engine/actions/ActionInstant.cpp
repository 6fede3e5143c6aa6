/*
 * Applies the whole effect as update(1) in a step, and clears the done flag on every start so the
 * action can run again.
 */
#include "engine/actions/ActionInstant.h"

namespace ke {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float /*dt*/) {
    _done = true;
    update(1);
}

}  // namespace ke
