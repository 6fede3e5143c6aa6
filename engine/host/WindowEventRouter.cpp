/*
 * Turns SDL events into calls on WindowInput and returns an Action for what the window itself must
 * do. Text entry sees each event first, then the switch handles the rest. State kept between
 * events pairs presses with releases: mouse buttons, fingers, the stick's held direction and the
 * Enter of Alt+Enter. Events must therefore be routed one by one in the order they arrive.
 */
#include "engine/host/WindowEventRouter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/host/KeyMapping.h"

namespace ke {

// Gives a finger the lowest id from 1 up that no other finger holds, as 0 is the mouse. With
// fingers 1 and 2 down, lifting the first frees 1, and the next finger gets 1 while the other
// keeps 2.
int WindowEventRouter::touchIdFor(long long finger) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    int id = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == id; })) ++id;
    _fingers[finger] = id;
    return id;
}

// The stick's lean along one axis becomes a D-pad press and release; leaning from one side straight
// to the other lets go of the first direction before pressing the second.
void WindowEventRouter::routeStick(int controller, int axis, int value, WindowInput& input) {
    // A reference into the map, so the assignment at the end is what the next event for this
    // controller and axis compares against.
    int& held = _stick[{controller, axis}];
    int lean = held;
    if (value >= kStickPress) {
        lean = 1;
    } else if (value <= -kStickPress) {
        // Values that match none of these tests keep the current lean, so a stick hovering near
        // one threshold doesn't press and release over and over.
        lean = -1;
    } else if (value > -kStickRelease && value < kStickRelease) {
        lean = 0;
    }
    if (lean == held) return;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    auto keyFor = [horizontal](int side) {
        if (horizontal) return side < 0 ? KeyCode::kDpadLeft : KeyCode::kDpadRight;
        // SDL's vertical axis grows downwards, so the negative side is up.
        return side < 0 ? KeyCode::kDpadUp : KeyCode::kDpadDown;
    };
    if (held != 0) input.onKey(keyFor(held), false);
    if (lean != 0) input.onKey(keyFor(lean), true);
    held = lean;
}

// F11, or Enter with Alt held; the release of that Enter is swallowed too, whenever Alt goes up.
bool WindowEventRouter::isToggleFullscreen(const SDL_Event& event) {
    const SDL_Keycode sym = event.key.keysym.sym;
    if (sym == SDLK_F11) return true;
    if (sym != SDLK_RETURN && sym != SDLK_KP_ENTER) return false;
    if (event.type == SDL_KEYDOWN) {
        // Recorded on each Enter press, so a plain Enter clears the flag and its release still
        // reaches the remote mapping.
        _altEnterDown = (event.key.keysym.mod & KMOD_ALT) != 0;
        return _altEnterDown;
    }
    const bool swallowed = _altEnterDown;
    _altEnterDown = false;
    return swallowed;
}

WindowEventRouter::Action WindowEventRouter::route(const SDL_Event& event, int frameWidth, int frameHeight,
                                                   WindowInput& input) {
    using Phase = WindowInput::TouchPhase;
    // Must come before the switch: the key case drops repeats, which a held Backspace needs in
    // order to keep erasing.
    if (_text.route(event, input)) return Action::None;
    switch (event.type) {
        case SDL_QUIT:
            return Action::Close;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return Action::Close;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SDL sends this event for size changes made by the program as well as by the
                    // user.
                    input.onResize(event.window.data1, event.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    input.onVisibilityChanged(false);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    input.onVisibilityChanged(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.onFocusChanged(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    input.onFocusChanged(true);
                    break;
                default:
                    break;
            }
            return Action::None;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. Letting them through would
            // deliver one finger twice, as touch 0 and as its own id.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                // The right button acts as the remote's back key. The flag ensures that a release
                // is passed on only if its press was seen here.
                _rightDown = true;
                input.onKey(KeyCode::kBack, true);
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            input.onTouch(Phase::Began, 0, static_cast<float>(event.button.x),
                          static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Moves count only during a left-button drag; hovering is not a touch.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            input.onTouch(Phase::Moved, 0, static_cast<float>(event.motion.x),
                          static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                if (_rightDown) input.onKey(KeyCode::kBack, false);
                _rightDown = false;
                break;
            }
            // A release whose press never arrived here would end a touch that never began.
            if (event.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            input.onTouch(Phase::Ended, 0, static_cast<float>(event.button.x),
                          static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its values with the opposite sign, so negating them gives
            // both settings the same direction.
            const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                  : event.wheel.preciseY;
            if (notches != 0)
                input.onScroll(notches, static_cast<float>(event.wheel.mouseX),
                               static_cast<float>(event.wheel.mouseY));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A move or lift of a finger never seen going down (it was down before the window had
            // focus) has no touch to belong to.
            if (event.type != SDL_FINGERDOWN && !_fingers.count(event.tfinger.fingerId)) break;
            const int id = touchIdFor(event.tfinger.fingerId);
            const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Began
                                : event.type == SDL_FINGERUP ? Phase::Ended
                                                             : Phase::Moved;
            // SDL gives finger positions as fractions of the window, so x = 0.5 in a frame 540
            // wide is 270, the same units as the mouse.
            input.onTouch(phase, id, event.tfinger.x * frameWidth, event.tfinger.y * frameHeight);
            // Erased only after the touch has ended, since the lookup above needs the entry; from
            // here on the id can be reused.
            if (event.type == SDL_FINGERUP) _fingers.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key gives listeners one press and one release, and holding F11 toggles
            // fullscreen once.
            if (event.key.repeat) break;
            if (isToggleFullscreen(event)) {
                // The release is consumed as well, so Alt+Enter doesn't leave listeners with an
                // Enter release that had no press.
                return event.type == SDL_KEYDOWN ? Action::ToggleFullscreen : Action::None;
            }
            if (const int key = remoteKeyForKeyboard(event.key.keysym.sym)) {
                input.onKey(key, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const int key = remoteKeyForControllerButton(event.cbutton.button)) {
                input.onKey(key, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Only the left stick steers; other axes, triggers included, are ignored.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                routeStick(event.caxis.which, event.caxis.axis, event.caxis.value, input);
            break;
        default:
            break;
    }
    return Action::None;
}

}  // namespace ke
