#pragma once

namespace ke {
struct Vec2;
}

// A screen that keeps its own remote keys while a tutorial step is up over it. The step asks it to
// put its focus frame on the control under the step's hole, so that OK presses what the tip says
// rather than whatever the frame last stood on, which the overlay would swallow.
class GuideFocus {
  public:
    virtual ~GuideFocus() = default;
    // `worldPoint` is the middle of the hole; false when none of the screen's controls lies there.
    virtual bool focusControlAt(const ke::Vec2& worldPoint) = 0;
};
