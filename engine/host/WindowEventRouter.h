#pragma once

#include <map>
#include <utility>

#include "engine/host/TextInputRouter.h"
#include "engine/host/WindowInput.h"

union SDL_Event;

namespace ke {

// Turns SDL's window, mouse, finger and key events into what the game hears: the left mouse
// button is touch 0 (moves count only while it is held), the right one is the back key, each
// finger on a touch screen is touch 1, 2, … for as long as it is down (a lifted finger's number is
// free again), keys and controller buttons are remote keys (held-key repeats are dropped), a
// controller's left stick is its D-pad, and F11 and Alt+Enter are the window's own business.
// SDL's mouse events made up from touches are ignored, so a finger never counts twice. While a text
// field has the keyboard, typing goes to it first (TextInputRouter).
class WindowEventRouter {
  public:
    // What the window itself has to do about an event.
    enum class Action { None, Close, ToggleFullscreen };

    // `frameWidth` × `frameHeight`: the window's size in the units of mouse positions, which finger
    // positions (0..1 across the window) are scaled to.
    Action route(const SDL_Event& event, int frameWidth, int frameHeight, WindowInput& input);

    // How far the stick must lean to press its direction, and how far back to let go of it: the
    // gap keeps a stick resting near the threshold from pressing the key over and over.
    static constexpr int kStickPress = 16384;
    static constexpr int kStickRelease = 8192;

  private:
    int touchIdFor(long long finger);
    void routeStick(int controller, int axis, int value, WindowInput& input);
    bool isToggleFullscreen(const SDL_Event& event);

    TextInputRouter _text;
    bool _mouseDown = false;
    bool _rightDown = false;
    bool _altEnterDown = false;
    std::map<long long, int> _fingers;
    // (controller, axis) → the direction held: −1, 0 or +1.
    std::map<std::pair<int, int>, int> _stick;
};

}  // namespace ke
