/*
 * Keeps the ids of touches a listener has claimed, which the dispatcher consults before passing on
 * later phases.
 */
#include "engine/core/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace ke {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(_claimed.begin(), _claimed.end(), touchId) != _claimed.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    if (!hasClaimed(touchId)) _claimed.push_back(touchId);
}

// Drops a claim, ignoring unknown ids. It hides the reference-counting release() for calls made
// through this type.
void EventListenerTouchOneByOne::release(int touchId) {
    _claimed.erase(std::remove(_claimed.begin(), _claimed.end(), touchId), _claimed.end());
}

}  // namespace ke
