#include "game/tutorial/GuideOverlays.h"

#include <gtest/gtest.h>

namespace {

// The table is indexed by kind: a row out of place would show one step's overlay for another.
TEST(GuideOverlays, EachRowIsTheOverlayOfItsKind) {
    for (int i = 0; i < static_cast<int>(GuideOverlay::Kind::Count); ++i) {
        const auto kind = static_cast<GuideOverlay::Kind>(i);
        const GuideOverlay& row = GuideOverlays::of(kind);
        EXPECT_EQ(row.kind, kind) << i;
        const bool hasText = !row.tips.empty();
        EXPECT_EQ(hasText, row.hole != GuideOverlay::Hole::Faint) << i;
    }
}

}  // namespace
