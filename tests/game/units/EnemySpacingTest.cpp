/*
 * Checks how far each enemy is drawn from its true position so that a crowd stays readable.
 * Positions go in as a list, and one offset per enemy comes back in the same order, so tests add
 * the two to get the drawn place. Limits are written with EnemySpacing's own constants where
 * possible and so follow changes to them.
 */
#include "game/units/EnemySpacing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Bodies = std::vector<ke::Vec2>;

// Uses a field from 0 to 540 across, the width that the edge test relies on.
std::vector<ke::Vec2> spaced(const Bodies& bodies) {
    return EnemySpacing::offsets(bodies, 0.0f, 540.0f);
}

// Measures between the drawn places, offsets included, so enemies on one spot have a gap only if
// they were moved apart.
float gapX(const std::vector<ke::Vec2>& offsets, const Bodies& bodies, int a, int b) {
    return std::fabs((bodies[a].x + offsets[a].x) - (bodies[b].x + offsets[b].x));
}

TEST(EnemySpacing, AnEnemyOnItsOwnIsDrawnWhereItIs) {
    // Neighbours here are 90 apart across or 200 apart in height, too far to form a group.
    const Bodies bodies{{45, 400}, {135, 400}, {45, 600}};
    for (const ke::Vec2& offset : spaced(bodies)) {
        EXPECT_EQ(offset.x, 0.0f);
        EXPECT_EQ(offset.y, 0.0f);
    }
    EXPECT_TRUE(spaced({}).empty());
}

TEST(EnemySpacing, AGroupByASideEdgeOpensUpTowardsTheField) {
    // Both places lie 22 from an edge, one on each side, as 540 - 518 = 22.
    for (const float x : {22.0f, 518.0f}) {
        const Bodies bodies{{x, 300}, {x, 300}, {x, 300}};
        const auto offsets = spaced(bodies);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(x + offsets[i].x, EnemySpacing::EDGE);
            EXPECT_LE(x + offsets[i].x, 540.0f - EnemySpacing::EDGE);
        }
        EXPECT_GT(gapX(offsets, bodies, 0, 2), 10.0f);
    }
}

TEST(EnemySpacing, EnemiesStoppedTogetherAreDrawnSideBySideAndStaggered) {
    const Bodies two{{225, 300}, {225, 300}};
    const auto pair = spaced(two);
    // The pair is centred on its true place: half a step to either side, a full step between them.
    EXPECT_FLOAT_EQ(pair[0].x, -EnemySpacing::STEP_X / 2);
    EXPECT_FLOAT_EQ(pair[1].x, EnemySpacing::STEP_X / 2);
    EXPECT_EQ(pair[0].y, 0.0f);
    EXPECT_EQ(pair[1].y, EnemySpacing::STAGGER_Y);

    // However many crowd into one lane, none is drawn farther than MAX_X from its place, and
    // every two stand apart.
    const Bodies crowd(5, ke::Vec2(225, 300));
    const auto spread = spaced(crowd);
    for (int i = 0; i < 5; ++i) {
        EXPECT_LE(std::fabs(spread[i].x), EnemySpacing::MAX_X);
        for (int j = i + 1; j < 5; ++j) EXPECT_GT(gapX(spread, crowd, i, j), 10.0f);
    }
}

TEST(EnemySpacing, OnlyEnemiesNearInBothDirectionsFormAGroup) {
    const float x = 225;
    const float y = 300;
    // The limits are exclusive: exactly NEAR_X or NEAR_Y apart is no longer near, though the other
    // direction matches.
    const Bodies table[] = {
        {{x, y}, {x + EnemySpacing::NEAR_X, y}},
        {{x, y}, {x, y + EnemySpacing::NEAR_Y}},
    };
    for (const Bodies& bodies : table) {
        for (const ke::Vec2& offset : spaced(bodies)) EXPECT_EQ(offset.x, 0.0f);
    }
    // One point less in both directions is enough to form a group.
    const auto near = spaced({{x, y}, {x + EnemySpacing::NEAR_X - 1, y + EnemySpacing::NEAR_Y - 1}});
    EXPECT_NE(near[0].x, 0.0f);
}

}  // namespace
