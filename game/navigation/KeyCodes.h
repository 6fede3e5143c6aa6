#pragma once

// The key codes that reach the screens' key handlers, from the keyboard, the game controller,
// the remote control or the host, and the groups every screen reads them by.
class KeyCodes {
  public:
    static constexpr int BACK = 6;
    static constexpr int TAB = 8;
    static constexpr int MENU = 18;
    static constexpr int LEFT = 26;
    static constexpr int RIGHT = 27;
    static constexpr int UP = 28;
    static constexpr int DOWN = 29;
    static constexpr int KEYPAD_ENTER = 35;
    static constexpr int DIGIT_1 = 77;
    static constexpr int DIGIT_7 = 83;
    static constexpr int LETTER_X = 147;
    static constexpr int DPAD_LEFT = 159;
    static constexpr int DPAD_RIGHT = 160;
    static constexpr int DPAD_UP = 161;
    static constexpr int DPAD_DOWN = 162;
    static constexpr int DPAD_CENTER = 163;
    static constexpr int ENTER = 164;
    static constexpr int PLAY = 165;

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
