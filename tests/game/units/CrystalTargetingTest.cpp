#include "game/units/CrystalTargeting.h"

#include <gtest/gtest.h>

namespace {

// The crystal point is (270, 150) with the visible area starting at y 0.
CrystalCandidate at(float x, float y, bool attacking = false, float offset = 0.0f, bool selected = false) {
    return CrystalCandidate{x, y, offset, attacking, selected};
}

int target(std::vector<CrystalCandidate> enemies) {
    return CrystalTargeting::chooseTarget(enemies, 270.0f, 0.0f);
}

TEST(CrystalTargeting, ShootsTheNearestEnemyThatCameDownFarEnough) {
    EXPECT_EQ(target({}), -1);
    EXPECT_EQ(target({at(270, 250)}), 0);
    EXPECT_EQ(target({at(100, 200), at(280, 220)}), 1);
    EXPECT_EQ(target({at(280, 220), at(100, 200)}), 0);
    EXPECT_EQ(target({at(270, 600)}), -1);
}

TEST(CrystalTargeting, AWalkingEnemyHighInTheReachIsLeftUntilItStrikes) {
    // Between bottom + 266 and bottom + 315.
    EXPECT_EQ(target({at(270, 280)}), -1);
    EXPECT_EQ(target({at(270, 280, true)}), 0);
    EXPECT_EQ(target({at(270, 320, true)}), -1);
    // A flyer stops 80 higher, and the reach rises with it.
    EXPECT_EQ(target({at(270, 380, true, 80.0f)}), 0);
    EXPECT_EQ(target({at(270, 395, true, 80.0f)}), -1);
}

TEST(CrystalTargeting, AChosenEnemyStaysTheTargetWherever) {
    EXPECT_EQ(target({at(270, 200), at(270, 900, false, 0.0f, true)}), 1);
}

TEST(CrystalTargeting, TheSearchReachesLessThan320Points) {
    // dx 319 from the crystal at the same height: inside; 320: outside.
    EXPECT_EQ(target({at(589, 150)}), 0);
    EXPECT_EQ(target({at(590, 150)}), -1);
}

}  // namespace
