/*
 * Translates SDL key codes and controller buttons into remote key numbers by two stateless
 * lookups. WindowEventRouter calls onKey only for a non-zero result, so 0 can't serve as the
 * number of a real key.
 */
#include "engine/host/KeyMapping.h"

#include <SDL.h>

namespace ke {

int remoteKeyForKeyboard(int sdlKeycode) {
    switch (sdlKeycode) {
        // While a text field is active TextInputRouter takes Backspace first, so it goes back only
        // outside text entry; Escape does so in both cases.
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE: return KeyCode::kBack;
        case SDLK_TAB: return KeyCode::kTab;
        case SDLK_LEFT: return KeyCode::kLeft;
        case SDLK_RIGHT: return KeyCode::kRight;
        case SDLK_UP: return KeyCode::kUp;
        case SDLK_DOWN: return KeyCode::kDown;
        case SDLK_RETURN: return KeyCode::kEnter;
        case SDLK_KP_ENTER: return KeyCode::kKeypadEnter;
        case SDLK_x: return KeyCode::kX;
        case SDLK_m:
        case SDLK_F1: return KeyCode::kMenu;
        default: break;
    }
    // SDL's digit key codes are consecutive, so 3 gives 77 + 2 = 79, while 0, 8 and 9 fall through
    // to 0.
    if (sdlKeycode >= SDLK_1 && sdlKeycode <= SDLK_7) return KeyCode::kDigit1 + (sdlKeycode - SDLK_1);
    return 0;
}

int remoteKeyForControllerButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::kDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::kDpadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::kDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::kDpadDown;
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::kDpadCenter;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::kBack;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::kMenu;
        default: return 0;
    }
}

}  // namespace ke
