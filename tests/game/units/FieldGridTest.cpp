#include "game/units/FieldGrid.h"

#include <gtest/gtest.h>

TEST(FieldGrid, LanesSplitTheWidthInNinetyPointStrips) {
    const std::pair<float, int> cases[] = {{0.0f, 1}, {89.9f, 1}, {90.0f, 2}, {269.9f, 3},
                                           {270.0f, 4}, {449.9f, 5}, {450.0f, 6}, {600.0f, 6}};
    for (auto [x, lane] : cases) EXPECT_EQ(FieldGrid::laneOfX(x), lane) << "x " << x;
}

TEST(FieldGrid, RowsCountDownFromAboveTheCentreLine) {
    const std::pair<float, int> cases[] = {{329.0f, 0}, {328.0f, 1}, {239.0f, 1}, {238.0f, 2}, {59.0f, 3},
                                           {-31.0f, 4}, {-32.0f, 5}, {-211.0f, 6}, {-301.0f, 7},
                                           {-302.0f, 8}, {-900.0f, 8}};
    for (auto [d, row] : cases) EXPECT_EQ(FieldGrid::rowOfOffset(d), row) << "offset " << d;
}

TEST(FieldGrid, CellNumbersRoundTripThroughRowAndLane) {
    for (int row = 0; row < FieldGrid::ROWS; ++row) {
        for (int lane = 1; lane <= FieldGrid::LANES; ++lane) {
            int cell = FieldGrid::cellOf(row, lane);
            EXPECT_EQ(FieldGrid::rowOfCell(cell), row) << cell;
            EXPECT_EQ(FieldGrid::laneOfCell(cell), lane) << cell;
            EXPECT_FLOAT_EQ(FieldGrid::laneCentreX(cell), 90.0f * lane - 45.0f) << cell;
        }
    }
    // The centre of the visible area at y 480: a point 100 above it is row 3, lane 4 at x 300.
    EXPECT_EQ(FieldGrid::cellAt(300.0f, 580.0f, 480.0f), 22);
}

TEST(FieldGrid, ABarReachesTwoLanesFromTheRowAboveToTwoRowsBelow) {
    // Point 1 is lattice row 0, column 1: lanes 1 and 2 of field rows 0 to 3.
    EXPECT_EQ(FieldGrid::reachCells(1), (std::array<int, 8>{7, 8, 1, 2, 13, 14, 19, 20}));
    // Point 30 is lattice row 5, column 5: lanes 5 and 6 of rows 5 to 8.
    EXPECT_EQ(FieldGrid::reachCells(30), (std::array<int, 8>{41, 42, 35, 36, 47, 48, 53, 54}));
}

TEST(FieldGrid, AnEnemyStrikesTheBarsCoveringItsLaneBelowItsRow) {
    struct Case {
        int row, lane;
        std::array<int, 2> points;
    };
    const Case cases[] = {
        {3, 1, {11, 0}},  // lane 1: only the bar starting in it
        {3, 4, {14, 13}},
        {3, 6, {0, 15}},  // lane 6: only the bar ending in it
        {6, 2, {27, 26}},
        {0, 3, {0, 0}},   // no lattice row above the field
        {7, 3, {0, 0}},   // below the last lattice row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldGrid::wallPointsBelow(FieldGrid::cellOf(c.row, c.lane)), c.points)
            << "row " << c.row << " lane " << c.lane;
    }
}
