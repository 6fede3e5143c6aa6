#pragma once

#include <set>

#include "engine/host/WindowInput.h"

union SDL_Event;

namespace ke {

// The keyboard while a text field has it: SDL's typed text goes to the field, Backspace erases
// (held, it keeps erasing), Enter submits, and the keys that type a character are not also remote
// keys (so typing "m" does not open a menu). Arrows, Tab and Escape stay remote keys, and so does
// anything held with Alt (Alt+Enter is the window's). A key taken as text on its way down is taken on
// its way up too, even when the field has let go in between.
class TextInputRouter {
  public:
    // Whether the event was text entry's; false leaves it to the rest of the routing.
    bool route(const SDL_Event& event, WindowInput& input);

  private:
    std::set<int> _held;
};

}  // namespace ke
