#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace ke {
class Node;
class Scale9Sprite;
}  // namespace ke

// The title screen's pulsing highlight. Unlike the other screens' frames it is made at once, can
// be hidden when nothing has the focus, and is set on fixed points for the settings panel's controls,
// which slide and would leave a frame that followed them half off the screen.
class TitleFocusFrame {
  public:
    static constexpr int Z_ORDER = 9;
    static constexpr const char* IMAGE = "ui_tv_focus6.png";

    // Adds the frame to `screen` and starts its pulse.
    explicit TitleFocusFrame(ke::Node* screen);

    // Onto `control`, sized to its content plus `margin` each way; shown if it was hidden.
    void showOn(ke::Node* control, float margin);
    // Onto a point of the screen, keeping its size.
    void showAt(const ke::Vec2& point);
    void hide();

    // nullptr when the frame's picture is missing.
    ke::Scale9Sprite* getFrame() const { return m_frame; }

  private:
    ke::Node* m_screen;
    ke::Scale9Sprite* m_frame = nullptr;
};
