/*
 * Translates one SDL event at a time into calls on a WindowInput and returns only what the window
 * has to do itself. Between events it remembers whether a left press is open and which number each
 * finger on the screen has, so that moves and lifts reach the touch that began them. Events must
 * therefore be passed in the order they occurred; a move or lift without its press is dropped.
 */
#include "engine/platform/WindowEventRouter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/KeyMapping.h"

namespace ke {

// Gives a known finger its number again, and a new one the lowest number not in use, counting from
// 1 because 0 is the mouse. With fingers 1 and 2 down, lifting 1 and touching again gives 1, while
// 2 keeps its number.
int WindowEventRouter::touchIdFor(long long finger) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    int id = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == id; })) ++id;
    _fingers[finger] = id;
    return id;
}

WindowEventRouter::Action WindowEventRouter::route(const SDL_Event& event, int frameWidth, int frameHeight,
                                                   WindowInput& input) {
    using Phase = WindowInput::TouchPhase;
    switch (event.type) {
        case SDL_QUIT:
            // Closing the last window normally makes SDL send both the window's close event and
            // SDL_QUIT, so the caller may be told Close twice.
            return Action::Close;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return Action::Close;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // For this event SDL puts the new width in data1 and the new height in data2.
                    input.onResize(event.window.data1, event.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    input.onVisibilityChanged(false);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    input.onVisibilityChanged(true);
                    break;
                default:
                    break;
            }
            return Action::None;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            input.onTouch(Phase::Began, 0, static_cast<float>(event.button.x),
                          static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            input.onTouch(Phase::Moved, 0, static_cast<float>(event.motion.x),
                          static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only when its press was seen here, so touch 0 never ends without
            // having begun.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !_mouseDown) {
                break;
            }
            _mouseDown = false;
            input.onTouch(Phase::Ended, 0, static_cast<float>(event.button.x),
                          static_cast<float>(event.button.y));
            break;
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
            // Finger positions are fractions of the window: 0.5 in a frame 1280 wide becomes 640.
            input.onTouch(phase, id, event.tfinger.x * frameWidth, event.tfinger.y * frameHeight);
            // The number is freed only after the end has been reported, so it still belongs to
            // this finger during the call.
            if (event.type == SDL_FINGERUP) _fingers.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_F11) {
                // Only the press toggles, or one stroke would switch twice; the release stops here
                // too, so the game never hears F11.
                return event.type == SDL_KEYDOWN ? Action::ToggleFullscreen : Action::None;
            }
            // Zero means the key has no remote counterpart, and nothing is passed on.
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
        default:
            break;
    }
    return Action::None;
}

}  // namespace ke
