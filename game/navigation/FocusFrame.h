#pragma once

#include "engine/base/Rect.h"
#include "game/navigation/FocusStyle.h"

namespace ke {
class Node;
class Scale9Sprite;
}  // namespace ke

// The pulsing highlight frame of one screen. It is made on the first selection, lives as a
// child of the screen, and is what the OK key presses through (KeyCodeHelper).
class FocusFrame {
  public:
    static constexpr const char* IMAGE = "ui_tv_focus6.png";

    FocusFrame(ke::Node* screen, const FocusStyle& style) : m_screen(screen), m_style(style) {}
    // The frame is retained, so it stays valid even if the screen drops its children first.
    ~FocusFrame();
    FocusFrame(const FocusFrame&) = delete;
    FocusFrame& operator=(const FocusFrame&) = delete;

    // Moves the frame onto the item held by the container; a missing node leaves it where it was.
    void select_item(ke::Node* container, ke::Node* item);
    // Null until the first selection.
    ke::Scale9Sprite* getFrame() const { return m_frame; }

  private:
    ke::Scale9Sprite* frame();
    // The item's own rectangle, widened by its visible children when the style asks for it.
    ke::Rect enclosed(const ke::Node* item) const;

    ke::Node* m_screen;
    FocusStyle m_style;
    ke::Scale9Sprite* m_frame = nullptr;
};
