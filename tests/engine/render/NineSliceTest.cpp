/*
 * Checks the two steps of nine-slice layout: cap insets are first fitted into the picture, then
 * the target is cut into at most nine pieces with matching texture coordinates. Insets count y
 * from the picture's top, while piece targets and t count from the bottom. The pieces come row by
 * row from the bottom left, so the tests pick them out by index.
 */
#include <gtest/gtest.h>

#include "engine/render/NineSlice.h"

namespace ke {
namespace {

TEST(NineSliceTest, CapInsetsAreClampedToThePicture) {
    struct Case {
        const char* name;
        Rect insets;
        Rect expected;
    };
    // Mirrored corners leave 48 - 2 * 21 = 6 for the centre. With a left border of 30 they would
    // leave less than nothing, so the width stops at 0.
    for (const Case& c : {
             Case{"inside", {14, 14, 20, 20}, {14, 14, 20, 20}},
             Case{"the focus frame's oversized centre mirrors its corners", {21, 21, 1000, 1000}, {21, 21, 6, 6}},
             Case{"a centre too wide for mirrored corners", {30, 14, 1000, 20}, {30, 14, 0, 20}},
             Case{"origin beyond the picture", {60, -5, 10, 10}, {48, 0, 0, 10}},
             Case{"empty means the middle third", {0, 0, 0, 0}, {16, 16, 16, 16}},
         }) {
        EXPECT_EQ(clampCapInsets(Size(48, 48), c.insets), c.expected) << c.name;
    }
}

TEST(NineSliceTest, CornersKeepTheirSizeAndTheCentreStretches) {
    // A 48 × 48 picture with 14-pixel borders on the left, top; 10 on the right; 4 at the bottom.
    const auto pieces = layoutNineSlice(Size(48, 48), Rect(14, 14, 24, 30), Size(200, 100));
    // Widths are 14, 200 - 14 - 10 = 176 and 10; heights from the bottom are 4, 100 - 4 - 14 = 82
    // and 14.
    ASSERT_EQ(pieces.size(), 9u);
    const NineSlicePiece& bottomLeft = pieces[0];
    EXPECT_EQ(bottomLeft.target, Rect(0, 0, 14, 4));
    EXPECT_FLOAT_EQ(bottomLeft.s1, 14.0f / 48);
    EXPECT_FLOAT_EQ(bottomLeft.t1, 4.0f / 48);
    const NineSlicePiece& centre = pieces[4];
    EXPECT_EQ(centre.target, Rect(14, 4, 176, 82));
    EXPECT_FLOAT_EQ(centre.s0, 14.0f / 48);
    EXPECT_FLOAT_EQ(centre.t1, 34.0f / 48);
    EXPECT_EQ(pieces[8].target, Rect(190, 86, 10, 14));
}

TEST(NineSliceTest, SmallTargetsShrinkTheBordersAndDropEmptyPieces) {
    const auto small = layoutNineSlice(Size(48, 48), Rect(12, 12, 24, 24), Size(12, 48));
    // Borders of 12 + 12 squeezed into 12: 6 each, no centre column.
    ASSERT_EQ(small.size(), 6u);
    EXPECT_EQ(small[0].target, Rect(0, 0, 6, 12));
    // With the centre column dropped, index 1 is already the right border.
    EXPECT_EQ(small[1].target, Rect(6, 0, 6, 12));
    // The focus frame keeps 21-pixel borders on all four sides: nine pieces, corners unstretched.
    const auto focus = layoutNineSlice(Size(48, 48), Rect(21, 21, 1000, 1000), Size(300, 120));
    ASSERT_EQ(focus.size(), 9u);
    EXPECT_EQ(focus[8].target, Rect(279, 99, 21, 21));
    EXPECT_TRUE(layoutNineSlice(Size(48, 48), Rect(), Size(0, 10)).empty());
}

}  // namespace
}  // namespace ke
