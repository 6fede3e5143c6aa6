/*
 * Holds a function object and calls it from update; an empty one is skipped, and clone copies it.
 */
#include "engine/actions/CallFunc.h"

namespace ke {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->_function = std::move(function);
    return autoreleased(action, true);
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(_function);
}

void CallFunc::update(float /*t*/) {
    if (_function) _function();
}

}  // namespace ke
