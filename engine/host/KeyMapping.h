#pragma once

namespace ke {

// The key numbers key listeners receive: what a television remote sends, with the keyboard and game
// controllers mapped onto them.
namespace KeyCode {
constexpr int kBack = 6;
constexpr int kTab = 8;
constexpr int kMenu = 18;
constexpr int kLeft = 26;
constexpr int kRight = 27;
constexpr int kUp = 28;
constexpr int kDown = 29;
constexpr int kKeypadEnter = 35;
constexpr int kDigit1 = 77;  // digits 1..7 are 77..83
constexpr int kX = 147;
constexpr int kDpadLeft = 159;
constexpr int kDpadRight = 160;
constexpr int kDpadUp = 161;
constexpr int kDpadDown = 162;
constexpr int kDpadCenter = 163;
constexpr int kEnter = 164;
constexpr int kPlay = 165;
}  // namespace KeyCode

// Desktop keyboard and game-controller input as remote keys; 0 for anything the game has no use for.
// The arguments are SDL key codes and SDL game-controller button numbers.
int remoteKeyForKeyboard(int sdlKeycode);
int remoteKeyForControllerButton(int sdlButton);

}  // namespace ke
