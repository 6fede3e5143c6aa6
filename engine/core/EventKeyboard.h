#pragma once

#include "engine/core/Event.h"

namespace ke {

// A key (or remote button) going down or up; codes are the game's own numbers.
class EventKeyboard : public Event {
  public:
    EventKeyboard(int keyCode, bool pressed) : Event(Type::Keyboard), _keyCode(keyCode), _pressed(pressed) {}

    int getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

  private:
    int _keyCode;
    bool _pressed;
};

}  // namespace ke
