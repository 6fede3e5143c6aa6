/*
 * Creates autoreleased wheel listeners; one must be retained to outlast the pool's drain.
 */
#include "engine/core/EventListenerMouseScroll.h"

namespace ke {

EventListenerMouseScroll* EventListenerMouseScroll::create() {
    auto* listener = new EventListenerMouseScroll();
    listener->autorelease();
    return listener;
}

}  // namespace ke
