#pragma once

#include <string>

namespace ke {

// Where the window's input goes. Positions are window pixels, y down; keys are remote keys.
class WindowInput {
  public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    virtual ~WindowInput() = default;
    virtual void onTouch(TouchPhase phase, int id, float x, float y) = 0;
    virtual void onKey(int remoteKey, bool pressed) = 0;
    virtual void onResize(int width, int height) = 0;
    // The window was minimised (false) or shown again (true): the game goes to the background and back.
    virtual void onVisibilityChanged(bool /*visible*/) {}
    // The window lost (false) or regained (true) the keyboard focus.
    virtual void onFocusChanged(bool /*focused*/) {}
    // `notches` of the mouse wheel, positive away from the user, with the pointer at (x, y).
    virtual void onScroll(float /*notches*/, float /*x*/, float /*y*/) {}
    // Whether a text field has the keyboard; while one has, typing arrives as text (UTF-8), and
    // Backspace and Enter as the field's erase and submit.
    virtual bool wantsText() const { return false; }
    virtual void onText(const std::string& /*utf8*/) {}
    virtual void onTextErase() {}
    virtual void onTextSubmit() {}
};

}  // namespace ke
