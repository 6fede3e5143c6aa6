#pragma once

#include <map>

#include "engine/platform/WindowInput.h"

union SDL_Event;

namespace ke {

// Turns SDL's window, mouse, finger and key events into what the game hears: the left mouse
// button is touch 0 (moves count only while it is held), each finger on a touch screen is touch
// 1, 2, … for as long as it is down (a lifted finger's number is free again), keys and controller
// buttons are remote keys (held-key repeats are dropped), and F11 is the window's own business.
// SDL's mouse events made up from touches are ignored, so a finger never counts twice.
class WindowEventRouter {
  public:
    // What the window itself has to do about an event.
    enum class Action { None, Close, ToggleFullscreen };

    // `frameWidth` × `frameHeight`: the window's size in the units of mouse positions, which finger
    // positions (0..1 across the window) are scaled to.
    Action route(const SDL_Event& event, int frameWidth, int frameHeight, WindowInput& input);

  private:
    int touchIdFor(long long finger);

    bool _mouseDown = false;
    std::map<long long, int> _fingers;
};

}  // namespace ke
