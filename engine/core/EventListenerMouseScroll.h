#pragma once

#include <functional>

#include "engine/base/Vec2.h"
#include "engine/core/EventListener.h"

namespace ke {

// Hears the mouse wheel: notches (positive away from the user) and where the pointer is, in design points.
class EventListenerMouseScroll : public EventListener {
  public:
    static EventListenerMouseScroll* create();

    std::function<void(float scrollY, const Vec2& location, Event*)> onScroll;

  private:
    EventListenerMouseScroll() : EventListener(Type::MouseScroll) {}
};

}  // namespace ke
