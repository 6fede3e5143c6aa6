/*
 * Sets up and clones an interval that has a duration but no update of its own.
 */
#include "engine/actions/DelayTime.h"

namespace ke {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    return autoreleased(action, action->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(_duration);
}

}  // namespace ke
