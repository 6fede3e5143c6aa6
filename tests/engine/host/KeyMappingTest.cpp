/*
 * Checks the two tables that turn keyboard keys and controller buttons into remote key codes.
 * Several inputs may share one code, and 0 is the answer for an input that has none.
 */
#include <gtest/gtest.h>

#include "engine/host/KeyMapping.h"

namespace ke {
namespace {

// SDL's own numbers, written out so the suite needs no SDL headers: keys are their character or
// (1 << 30) | scancode, controller buttons count from A = 0.
constexpr int kScancodeKey = 1 << 30;
constexpr int SDLK_ESCAPE = 27, SDLK_BACKSPACE = 8, SDLK_TAB = 9, SDLK_RETURN = 13;
constexpr int SDLK_1 = '1', SDLK_7 = '7', SDLK_8 = '8', SDLK_a = 'a', SDLK_m = 'm', SDLK_x = 'x';
// Keys without a character carry bit 30, so F1 is 1073741824 + 58 = 1073741882 and cannot collide
// with a character code.
constexpr int SDLK_F1 = kScancodeKey | 58, SDLK_F11 = kScancodeKey | 68;
constexpr int SDLK_RIGHT = kScancodeKey | 79, SDLK_LEFT = kScancodeKey | 80, SDLK_DOWN = kScancodeKey | 81,
              SDLK_UP = kScancodeKey | 82, SDLK_KP_ENTER = kScancodeKey | 88;
constexpr int SDL_CONTROLLER_BUTTON_A = 0, SDL_CONTROLLER_BUTTON_B = 1, SDL_CONTROLLER_BUTTON_X = 2,
              SDL_CONTROLLER_BUTTON_START = 6, SDL_CONTROLLER_BUTTON_DPAD_UP = 11,
              SDL_CONTROLLER_BUTTON_DPAD_DOWN = 12, SDL_CONTROLLER_BUTTON_DPAD_LEFT = 13,
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT = 14;

// Escape and Backspace share code 6, and M and F1 share 18, while Return and the keypad's Enter
// stay apart as 164 and 35. Digit 7 is mapped but 8 is not, which marks the end of the digits.
TEST(KeyMappingTest, KeyboardKeysBecomeRemoteKeys) {
    struct Case {
        int sdl;
        int remote;
    };
    for (const Case& c : {Case{SDLK_ESCAPE, 6}, Case{SDLK_BACKSPACE, 6}, Case{SDLK_TAB, 8}, Case{SDLK_LEFT, 26},
                          Case{SDLK_RIGHT, 27}, Case{SDLK_UP, 28}, Case{SDLK_DOWN, 29}, Case{SDLK_RETURN, 164},
                          Case{SDLK_KP_ENTER, 35}, Case{SDLK_1, 77}, Case{SDLK_7, 83}, Case{SDLK_x, 147},
                          Case{SDLK_m, 18}, Case{SDLK_F1, 18}, Case{SDLK_8, 0}, Case{SDLK_a, 0}, Case{SDLK_F11, 0}}) {
        EXPECT_EQ(remoteKeyForKeyboard(c.sdl), c.remote) << c.sdl;
    }
}

// The directional pad has codes of its own, 159 to 162, and not the 26 to 29 of the arrow keys. B
// and Start do share codes with Escape and F1.
TEST(KeyMappingTest, ControllerButtonsBecomeRemoteKeys) {
    struct Case {
        int button;
        int remote;
    };
    for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, 159}, Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 160},
                          Case{SDL_CONTROLLER_BUTTON_DPAD_UP, 161}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, 162},
                          Case{SDL_CONTROLLER_BUTTON_A, 163}, Case{SDL_CONTROLLER_BUTTON_B, 6},
                          Case{SDL_CONTROLLER_BUTTON_START, 18}, Case{SDL_CONTROLLER_BUTTON_X, 0}}) {
        EXPECT_EQ(remoteKeyForControllerButton(c.button), c.remote) << c.button;
    }
}

}  // namespace
}  // namespace ke
