/*
 * Passes its target to the stored function from update; without a function or a target, nothing is
 * called.
 */
#include "engine/actions/CallFuncN.h"

namespace ke {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->_function = std::move(function);
    return autoreleased(action, true);
}

CallFuncN* CallFuncN::clone() const {
    return CallFuncN::create(_function);
}

void CallFuncN::update(float /*t*/) {
    if (_function && _target) _function(_target);
}

}  // namespace ke
