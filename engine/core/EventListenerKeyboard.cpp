/*
 * Creates autoreleased key listeners; registering one with the dispatcher retains it.
 */
#include "engine/core/EventListenerKeyboard.h"

namespace ke {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

}  // namespace ke
