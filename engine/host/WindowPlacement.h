#pragma once

#include <vector>

namespace ke {

// A rectangle of the desktop in window-size units: a window's place or a display's usable area.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Where the window opens and how large. The design picture keeps its shape and its letterbox at any
// size; these rules only pick a size that fills a good part of the display.
class WindowPlacement {
  public:
    // Room left around the window for its decorations and the desktop's panels.
    static constexpr float kMargin = 0.92f;
    // A remembered window smaller than this share of the design size is taken for a mistake.
    static constexpr float kSmallestScale = 0.25f;

    // The scale at which the design size fills the usable area up to the margin, larger than 1 on
    // a large display; 1 when the area is unknown.
    static float fittingScale(const ScreenRect& usable, int designWidth, int designHeight);

    // The remembered place when it can still be used: its size at least a quarter of the design
    // size and at most the largest usable area, and enough of it (a title bar's height and a
    // hundred pixels across) on one of the displays to be caught with the mouse. A place that
    // fails only on its position keeps its size and is centred (x and y −1).
    static ScreenRect restore(const ScreenRect& remembered, const std::vector<ScreenRect>& displays,
                              int designWidth, int designHeight);
    static constexpr int kUnplaced = -1;
};

}  // namespace ke
