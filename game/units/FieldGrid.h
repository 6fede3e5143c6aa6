#pragma once

#include <array>

// The battle field: six lanes by nine rows, each square a field cell numbered 6 × row + lane (1..54).
// x is measured in the battle layer from the left edge of the visible area; rows are measured from
// the centre line of the visible area, so the grid sits in the same place on every screen shape.
// The 30 lattice points sit on the lane boundaries, five per lattice row; lattice row r runs along the
// bottom edge of field row r + 1.
class FieldGrid {
  public:
    static constexpr int LANES = 6;
    static constexpr int ROWS = 9;
    static constexpr float LANE_WIDTH = 90.0f;
    static constexpr int LATTICE_COLUMNS = 5;
    static constexpr int LATTICE_POINTS = 30;

    static int laneOfX(float x);
    // d is y minus the y of the centre of the visible area.
    static int rowOfOffset(float d);
    static int cellOf(int row, int lane) { return LANES * row + lane; }
    static int cellAt(float x, float y, float centreY);

    // The row of a cell number; the same integer part of cell ÷ 6.1 that every unit uses, which
    // equals (cell − 1) ÷ 6 on the field.
    static int rowOfCell(int cell);
    static int laneOfCell(int cell);
    // x of the centre of the cell's lane.
    static float laneCentreX(int cell);
    // The middle line of field row `row`.
    static float rowMiddleY(int row, float centreY) { return centreY + 372.0f - 90.0f * row; }

    static int latticeRowOfPoint(int point) { return (point - 1) / LATTICE_COLUMNS; }
    static int latticeColumnOfPoint(int point) { return (point - 1) % LATTICE_COLUMNS + 1; }

    // The eight field cells a bar on `point` reaches: its two lanes, from the field row above the bar's
    // own row down to two rows below it.
    static std::array<int, 8> reachCells(int point);
    // The lattice points whose bars cover the lane of `cell` along the bottom edge of its row,
    // the walls an enemy standing in that cell strikes, right-hand bar first; 0 marks "no such point".
    static std::array<int, 2> wallPointsBelow(int cell);
};
