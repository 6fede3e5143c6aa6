/*
 * Sits ahead of the remote-key routing and claims keyboard events for the active text field.
 * Characters arrive through SDL_TEXTINPUT, while key presses only erase, submit or are swallowed,
 * with the held set pairing each swallowed press with its release.
 */
#include "engine/host/TextInputRouter.h"

#include <SDL.h>

namespace ke {

namespace {

bool typesACharacter(SDL_Keycode sym) {
    return sym >= SDLK_SPACE && sym < SDLK_DELETE;
}

}  // namespace

bool TextInputRouter::route(const SDL_Event& event, WindowInput& input) {
    if (event.type == SDL_TEXTINPUT) {
        if (input.wantsText()) input.onText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Keycode sym = event.key.keysym.sym;
    // Checked before wantsText, since a submit may have closed the field while Enter was still
    // down.
    if (event.type == SDL_KEYUP) return _held.erase(sym) > 0;
    if (!input.wantsText() || (event.key.keysym.mod & KMOD_ALT) != 0) return false;
    const bool erase = sym == SDLK_BACKSPACE;
    const bool submit = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (!erase && !submit && !typesACharacter(sym)) return false;
    _held.insert(sym);
    if (erase) {
        // Runs for repeats too, unlike submit below, whose repeats are swallowed without effect.
        input.onTextErase();
    } else if (submit && !event.key.repeat) {
        input.onTextSubmit();
    }
    return true;
}

}  // namespace ke
