#pragma once

#include "game/units/SteeringField.h"

// The lanes an enemy in field cell `cell` could walk on. Every answer is a cell number of the row
// above the enemy (6 × (R − 1) + lane), so comparing it with the enemy's own cell − 6 compares lanes.
// The enemy in row R faces the walls of lattice row R − 1 and the obstacles of rows R and R + 1.
class LaneChoices {
  public:
    static constexpr int NONE = -1;     // no lane is open
    static constexpr int TOP_ROW = -2;  // the enemy is in row 0 and does not steer yet

    LaneChoices(const SteeringField& field, int cell);

    // Lanes without a wall and without an obstacle; the nearest, ties to the left for an enemy in
    // lanes 1–3 and to the right for one in lanes 4–6.
    int nearLocation() const;
    // Lanes without a wall, obstacles ignored; same choice.
    int nearLocationDefensive() const;
    // Lanes without an obstacle, walls ignored: the own lane when open, else the nearest, ties left.
    int nearLocationFraise() const;

    // An obstacle stands on cell v or on the cell above it.
    bool isFraiseLoaction(int v) const;
    // An obstacle stands on the cell below candidate a, that is in the enemy's own row.
    bool isFraiseSeparate(int a) const;

  private:
    int candidate(int lane) const { return 6 * (m_row - 1) + lane; }
    bool hasWall(int lane) const;
    bool hasObstacle(int lane) const;
    template <typename Open>
    int nearestOpen(Open open, bool tiesRight) const;

    const SteeringField& m_field;
    int m_row;
    int m_lane;
};
