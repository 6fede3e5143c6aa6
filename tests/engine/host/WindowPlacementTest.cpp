/*
 * Checks the two calculations that place the window, one for its scale on a display and one for
 * whether a remembered rectangle can still be used. Both work on plain rectangles, so no display
 * is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/WindowPlacement.h"

namespace ke {
namespace {

// The scale is 0.92 of the tighter of width/540 and height/960. On 1280x720 that is 0.75 by height
// against 2.37 by width, giving 0.69. An empty display falls back to 1.
TEST(WindowPlacementTest, TheWindowFillsTheDisplayUpToItsMarginAtAnySize) {
    struct Case {
        ScreenRect usable;
        float scale;
    };
    for (const Case& c : {
             Case{{0, 0, 1280, 720}, 0.92f * 720 / 960},     // a small laptop: smaller than the design
             Case{{0, 27, 1920, 1053}, 0.92f * 1053 / 960},  // full HD under a panel: a little larger
             Case{{0, 0, 3840, 2160}, 0.92f * 2160 / 960},   // 4K: twice the design and more
             Case{{0, 0, 800, 2400}, 0.92f * 800 / 540},     // a portrait display: the width decides
             Case{{0, 0, 0, 0}, 1},                          // nothing known: the design size
         }) {
        EXPECT_FLOAT_EQ(WindowPlacement::fittingScale(c.usable, 540, 960), c.scale)
            << c.usable.width << "x" << c.usable.height;
    }
}

// An unreachable position loses only its coordinates; an unusable size drops everything. At x 4300
// the window still shows 180 pixels before the right edge at 4480, so it stays.
TEST(WindowPlacementTest, ARememberedPlaceIsKeptMovedToTheMiddleOrDropped) {
    const std::vector<ScreenRect> twoDisplays{{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    constexpr int u = WindowPlacement::kUnplaced;
    struct Case {
        const char* what;
        ScreenRect remembered;
        ScreenRect expected;
    };
    for (const Case& c : {
             Case{"on the first display", {100, 50, 600, 1000}, {100, 50, 600, 1000}},
             Case{"on the second display", {2500, 100, 700, 1240}, {2500, 100, 700, 1240}},
             Case{"half off the right edge", {4300, 10, 600, 1000}, {4300, 10, 600, 1000}},
             Case{"on a display that is gone", {5000, 0, 600, 1000}, {u, u, 600, 1000}},
             Case{"title bar above the top", {100, -900, 600, 1000}, {u, u, 600, 1000}},
             Case{"larger than any display", {0, 0, 600, 1500}, {}},
             Case{"too small to play in", {0, 0, 100, 200}, {}},
         }) {
        EXPECT_EQ(WindowPlacement::restore(c.remembered, twoDisplays, 540, 960), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace ke
