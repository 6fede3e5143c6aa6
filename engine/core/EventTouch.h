/*
 * Pairs a touch with the phase it is in; the touch is a bare pointer and must outlive the event.
 */
#pragma once

#include "engine/core/Event.h"

namespace ke {

class Touch;

// One phase of one touch.
class EventTouch : public Event {
  public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    EventTouch(EventCode code, Touch* touch) : Event(Type::Touch), _code(code), _touch(touch) {}

    EventCode getEventCode() const { return _code; }
    Touch* getTouch() const { return _touch; }

  private:
    EventCode _code;
    Touch* _touch;
};

}  // namespace ke
