/*
 * Judges rectangles only; no window is touched here. A remembered place first has to pass on size,
 * and only then is its position tested against each display, so a wrong size drops everything
 * while a wrong position costs only the position.
 */
#include "engine/host/WindowPlacement.h"

#include <algorithm>

namespace ke {

namespace {

constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 30;

// Only the top strip of the window, where a title bar sits, counts. At y = -10 on a display
// starting at 0, just 20 of its 30 rows show, so it fails.
bool canBeGrabbed(const ScreenRect& window, const ScreenRect& display) {
    const int left = std::max(window.x, display.x);
    const int right = std::min(window.x + window.width, display.x + display.width);
    const int top = std::max(window.y, display.y);
    const int bottom = std::min(window.y + kGrabHeight, display.y + display.height);
    return right - left >= std::min(kGrabWidth, window.width) && bottom - top >= kGrabHeight;
}

}  // namespace

float WindowPlacement::fittingScale(const ScreenRect& usable, int designWidth, int designHeight) {
    if (usable.width <= 0 || usable.height <= 0 || designWidth <= 0 || designHeight <= 0) return 1;
    // The tighter side decides: 960 × 640 on 1920 × 1080 gives min(1.84, 1.5525).
    return std::min(kMargin * usable.width / designWidth, kMargin * usable.height / designHeight);
}

ScreenRect WindowPlacement::restore(const ScreenRect& remembered, const std::vector<ScreenRect>& displays,
                                    int designWidth, int designHeight) {
    int widest = 0, tallest = 0;
    for (const ScreenRect& display : displays) {
        widest = std::max(widest, display.width);
        tallest = std::max(tallest, display.height);
    }
    const bool tooSmall =
        remembered.width < designWidth * kSmallestScale || remembered.height < designHeight * kSmallestScale;
    // Width and height may be bounded by different displays.
    const bool tooLarge = !displays.empty() && (remembered.width > widest || remembered.height > tallest);
    if (tooSmall || tooLarge) return {};
    ScreenRect placed = remembered;
    const bool onADisplay = std::any_of(displays.begin(), displays.end(), [&](const ScreenRect& display) {
        return canBeGrabbed(remembered, display);
    });
    if (!onADisplay) placed.x = placed.y = kUnplaced;
    return placed;
}

}  // namespace ke
