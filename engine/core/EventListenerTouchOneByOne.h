#pragma once

#include <functional>
#include <vector>

#include "engine/core/EventListener.h"

namespace ke {

class Touch;

// Sees each touch on its own. onTouchBegan returns whether the listener claims the touch; only a
// claimed touch is followed by moved, ended or cancelled. A swallowing listener keeps the touches
// it claims from every listener below it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool hasClaimed(int touchId) const;
    void claim(int touchId);
    void release(int touchId);

  private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool _swallowTouches = false;
    std::vector<int> _claimed;
};

}  // namespace ke
