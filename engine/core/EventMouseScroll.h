#pragma once

#include "engine/base/Vec2.h"
#include "engine/core/Event.h"

namespace ke {

// A turn of the mouse wheel over the view: `scrollY` notches, positive away from the user (the
// content above comes into sight), at `location` in design points.
class EventMouseScroll : public Event {
  public:
    EventMouseScroll(float scrollY, const Vec2& location)
        : Event(Type::MouseScroll), _scrollY(scrollY), _location(location) {}

    float getScrollY() const { return _scrollY; }
    const Vec2& getLocation() const { return _location; }

  private:
    float _scrollY;
    Vec2 _location;
};

}  // namespace ke
