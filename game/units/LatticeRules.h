#pragma once

#include <functional>
#include <vector>

#include "game/units/DefensiveType.h"

// One placed defensive: the lattice point it stands on and its element.
struct DefensiveInfo {
    int location = 0;
    DEFENSIVE_TYPE type = DEFENSIVE_TYPE_NONE;
};

// What covers one lattice cell (6 × lattice row + lane).
struct LatticeInfo {
    int cell = 0;
    int latticeType = 0;
};

// The lattice's arithmetic: where a bar may stand, what the cells under the bars become, how a bar
// that turns round moves, and what a blast of two elements does.
class LatticeRules {
  public:
    // Lattice types of a cell.
    static constexpr int ICE = 1;
    static constexpr int FIRE = 2;
    static constexpr int WOOD = 3;
    static constexpr int ICEWOOD = 4;
    static constexpr int WOOD_FIRE = 5;
    static constexpr int ICE_FIRE = 6;

    // The cell's type when `first` covers it, together with `second` (none when alone).
    static int latticeType(DEFENSIVE_TYPE first, DEFENSIVE_TYPE second);
    static bool isWall(int latticeType) { return latticeType == WOOD || latticeType == ICEWOOD; }
    // The lattice cells of the placed bars, each cell once, in the order the bars were placed.
    static std::vector<LatticeInfo> rebuild(const std::vector<DefensiveInfo>& placed);

    // A bar of `type` may stand on point p: no bar of its element there, no bar on a neighbouring
    // point of the row, at most one bar there already, and for ice and wood no obstacle in the field
    // cells touching the bar from above or below.
    static bool isSuitable(int p, DEFENSIVE_TYPE type, const std::vector<DefensiveInfo>& placed,
                           const std::function<bool(int cell)>& isObstacleCell);

    // The point a bar created on p in direction `created` stands on when it is completed in
    // direction `k`: it extends from the same end the other way, two columns over; 0 when there is
    // no room on that side.
    static int turnedPoint(int p, int created, int k);

    // Damage of the blast of a fire bar joining wood or ice on one point; A is the bar placed first.
    static int blastDamage(DEFENSIVE_TYPE typeA, int gradeA, DEFENSIVE_TYPE typeB, int gradeB);
};
