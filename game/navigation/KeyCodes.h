#pragma once

#include "engine/host/KeyMapping.h"

// The key codes that reach the screens' key handlers, from the keyboard, the game controller,
// the remote control or the host (the engine's numbers), and the groups every screen reads them by.
class KeyCodes {
  public:
    static constexpr int BACK = ke::KeyCode::kBack;
    static constexpr int TAB = ke::KeyCode::kTab;
    static constexpr int MENU = ke::KeyCode::kMenu;
    static constexpr int LEFT = ke::KeyCode::kLeft;
    static constexpr int RIGHT = ke::KeyCode::kRight;
    static constexpr int UP = ke::KeyCode::kUp;
    static constexpr int DOWN = ke::KeyCode::kDown;
    static constexpr int KEYPAD_ENTER = ke::KeyCode::kKeypadEnter;
    static constexpr int DIGIT_1 = ke::KeyCode::kDigit1;
    static constexpr int DIGIT_7 = DIGIT_1 + 6;
    static constexpr int LETTER_X = ke::KeyCode::kX;
    static constexpr int DPAD_LEFT = ke::KeyCode::kDpadLeft;
    static constexpr int DPAD_RIGHT = ke::KeyCode::kDpadRight;
    static constexpr int DPAD_UP = ke::KeyCode::kDpadUp;
    static constexpr int DPAD_DOWN = ke::KeyCode::kDpadDown;
    static constexpr int DPAD_CENTER = ke::KeyCode::kDpadCenter;
    static constexpr int ENTER = ke::KeyCode::kEnter;
    static constexpr int PLAY = ke::KeyCode::kPlay;

    static constexpr bool isOk(int code) {
        return code == DPAD_CENTER || code == ENTER || code == KEYPAD_ENTER;
    }
    static constexpr bool isLeft(int code) { return code == LEFT || code == DPAD_LEFT; }
    static constexpr bool isRight(int code) { return code == RIGHT || code == DPAD_RIGHT; }
    static constexpr bool isUp(int code) { return code == UP || code == DPAD_UP; }
    static constexpr bool isDown(int code) { return code == DOWN || code == DPAD_DOWN; }
    static constexpr bool isBack(int code) { return code == BACK; }
    // 1..7 for the digit keys 1-7, 0 for any other key.
    static constexpr int digit(int code) {
        return code >= DIGIT_1 && code <= DIGIT_7 ? code - DIGIT_1 + 1 : 0;
    }
};
