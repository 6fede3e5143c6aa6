#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace ke {
class DrawNode;
class Event;
class Touch;
}  // namespace ke

// A short horizontal volume slider under a sound switch: a track, its filled part and a knob.
// A finger or the mouse drags the knob anywhere along the track (a press beside the knob jumps
// there); keys move it a tenth at a time. It tells its owner each new value, and whether the move
// is over (the finger lifted, a key step), which is when the value is worth storing and hearing.
class VolumeSlider : public ke::Node {
  public:
    static constexpr float LENGTH = 46;
    static constexpr int STEP = 10;
    using Changed = std::function<void(int percent, bool finished)>;

    static VolumeSlider* create(int percent, Changed onChanged);

    int getPercent() const { return m_percent; }
    // One key step up (+1) or down (−1).
    void step(int direction);
    // A disabled slider takes no touch (the folded panel's controls are hidden but still there).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

  private:
    VolumeSlider() = default;
    bool initWithPercent(int percent, Changed onChanged);
    void setPercent(int percent, bool finished);
    int percentAt(const ke::Vec2& world) const;
    bool isNear(const ke::Vec2& world) const;
    void redraw();

    ke::DrawNode* m_drawing = nullptr;
    Changed m_onChanged;
    int m_percent = 0;
    bool m_enabled = true;
    bool m_dragging = false;
};
