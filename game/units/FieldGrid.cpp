/*
 * Turns positions into lanes, rows and cells, and cells into the lattice points around them, by
 * plain arithmetic without state.
 */
#include "game/units/FieldGrid.h"

int FieldGrid::laneOfX(float x) {
    // A boundary belongs to the lane on its right: x = 90 gives lane 2. Anything left of the field
    // counts as lane 1, anything right of it as lane 6.
    for (int lane = 1; lane < LANES; ++lane) {
        if (x < LANE_WIDTH * lane) return lane;
    }
    return LANES;
}

int FieldGrid::rowOfOffset(float d) {
    // Row 0 starts 328 points above the centre line; every row below is 90 points lower.
    float edge = 328.0f;
    for (int row = 0; row < ROWS - 1; ++row, edge -= 90.0f) {
        if (d > edge) return row;
    }
    return ROWS - 1;
}

int FieldGrid::cellAt(float x, float y, float centreY) {
    return cellOf(rowOfOffset(y - centreY), laneOfX(x));
}

int FieldGrid::rowOfCell(int cell) {
    return static_cast<int>(cell / 6.1);
}

int FieldGrid::laneOfCell(int cell) {
    int lane = cell % LANES;
    return lane == 0 ? LANES : lane;
}

float FieldGrid::laneCentreX(int cell) {
    int lane = cell % LANES;
    return lane == 0 ? 495.0f : lane * LANE_WIDTH - 45.0f;
}

std::array<int, 8> FieldGrid::reachCells(int point) {
    // Point 1 gives a = 7 and the cells 7, 8, 1, 2, 13, 14, 19, 20.
    int a = cellOf(latticeRowOfPoint(point) + 1, latticeColumnOfPoint(point));
    return {a, a + 1, a - 6, a - 5, a + 6, a + 7, a + 12, a + 13};
}

std::array<int, 2> FieldGrid::wallPointsBelow(int cell) {
    int lane = laneOfCell(cell);
    // Cell 14 is row 2, lane 2, so point is 7 and the answer {7, 6}.
    int point = LATTICE_COLUMNS * (rowOfCell(cell) - 1) + lane;
    auto onLattice = [](int p) { return p >= 1 && p <= LATTICE_POINTS ? p : 0; };
    return {lane < LANES ? onLattice(point) : 0, lane > 1 ? onLattice(point - 1) : 0};
}
