/*
 * Stateless arithmetic on bars, where a point stands for two adjacent cells. rebuild splits the
 * bars into cells, pairs the entries that share one and has latticeType name the pair. That
 * pairing expects at most two bars to a cell, which isSuitable upholds by allowing a second bar
 * only of another element on the same point and none on neighbouring points.
 */
#include "game/units/LatticeRules.h"

#include <algorithm>
#include <array>

#include "game/units/FieldGrid.h"

// Sorting the pair makes the order of the arguments irrelevant, but the tests below rely on the
// enum running NONE, ICE, FIRE, WOOD. Two bars of the same element give 0.
int LatticeRules::latticeType(DEFENSIVE_TYPE first, DEFENSIVE_TYPE second) {
    const DEFENSIVE_TYPE low = std::min(first, second);
    const DEFENSIVE_TYPE high = std::max(first, second);
    if (low == DEFENSIVE_TYPE_NONE) {
        switch (high) {
            case DEFENSIVE_TYPE_ICE:
                return ICE;
            case DEFENSIVE_TYPE_FIRE:
                return FIRE;
            case DEFENSIVE_TYPE_WOOD:
                return WOOD;
            default:
                return 0;
        }
    }
    if (low == DEFENSIVE_TYPE_ICE && high == DEFENSIVE_TYPE_WOOD) return ICEWOOD;
    if (low == DEFENSIVE_TYPE_FIRE && high == DEFENSIVE_TYPE_WOOD) return WOOD_FIRE;
    if (low == DEFENSIVE_TYPE_ICE && high == DEFENSIVE_TYPE_FIRE) return ICE_FIRE;
    return 0;
}

std::vector<LatticeInfo> LatticeRules::rebuild(const std::vector<DefensiveInfo>& placed) {
    std::vector<DefensiveInfo> entries;  // here `location` is the cell
    for (const DefensiveInfo& info : placed) {
        // A row has five points but six cells, so the row index makes up the difference: point 7
        // in row 1 covers cells 8 and 9.
        const int cell = info.location + FieldGrid::latticeRowOfPoint(info.location);
        entries.push_back({cell, info.type});
        entries.push_back({cell + 1, info.type});
    }
    std::vector<bool> used(entries.size(), false);
    std::vector<LatticeInfo> lattice;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (used[i]) continue;
        DEFENSIVE_TYPE partner = DEFENSIVE_TYPE_NONE;
        for (size_t j = 0; j < entries.size(); ++j) {
            if (j == i || used[j] || entries[j].location != entries[i].location) continue;
            // Marking the partner used keeps it from emitting the same cell again: ice and wood on
            // point 1 make four entries but only cells 1 and 2, both ICEWOOD.
            used[j] = true;
            partner = entries[j].type;
            break;
        }
        lattice.push_back({entries[i].location, latticeType(entries[i].type, partner)});
    }
    return lattice;
}

bool LatticeRules::isSuitable(int p, DEFENSIVE_TYPE type, const std::vector<DefensiveInfo>& placed,
                              const std::function<bool(int cell)>& isObstacleCell) {
    if (p < 1 || p > FieldGrid::LATTICE_POINTS) return false;
    const int column = FieldGrid::latticeColumnOfPoint(p);
    int onPoint = 0;
    for (const DefensiveInfo& info : placed) {
        if (info.location == p) {
            if (info.type == type) return false;
            ++onPoint;
        }
        // The column tests matter at the row ends: points 5 and 6 are consecutive numbers but lie
        // in different rows.
        const bool leftNeighbour = column > 1 && info.location == p - 1;
        const bool rightNeighbour = column < FieldGrid::LATTICE_COLUMNS && info.location == p + 1;
        if (leftNeighbour || rightNeighbour) return false;
    }
    if (onPoint > 1) return false;
    if (type == DEFENSIVE_TYPE_FIRE) return true;
    // These are field cells, one row of six further on than lattice cells: point 7 gives c = 14
    // and tests 14, 15, 20 and 21.
    const int c = p + 6 + FieldGrid::latticeRowOfPoint(p);
    const std::array<int, 4> touching = {c, c + 1, c + 6, c + 7};
    return std::none_of(touching.begin(), touching.end(), isObstacleCell);
}

int LatticeRules::turnedPoint(int p, int created, int k) {
    const int column = FieldGrid::latticeColumnOfPoint(p);
    // From point 8 in column 3 the bar moves to 6, while point 7 in column 2 has no room and gives
    // 0, which is no valid point. Any pair of directions other than 1 then 2 or 2 then 1 leaves p
    // unchanged.
    if (k == 2 && created == 1) return column <= 2 ? 0 : p - 2;
    if (k == 1 && created == 2) return column >= 4 ? 0 : p + 2;
    return p;
}

int LatticeRules::blastDamage(DEFENSIVE_TYPE typeA, int gradeA, DEFENSIVE_TYPE typeB, int gradeB) {
    // By A's grade 2 or 3, else by B's grade 1..3.
    using Row = std::array<int, 5>;
    Row row{};
    if (typeA == DEFENSIVE_TYPE_FIRE && typeB == DEFENSIVE_TYPE_WOOD)
        row = {190, 290, 110, 180, 270};
    else if (typeA == DEFENSIVE_TYPE_WOOD && typeB == DEFENSIVE_TYPE_FIRE)
        row = {180, 270, 110, 190, 290};
    else if (typeA == DEFENSIVE_TYPE_FIRE && typeB == DEFENSIVE_TYPE_ICE)
        row = {200, 300, 120, 140, 250};
    else if (typeA == DEFENSIVE_TYPE_ICE && typeB == DEFENSIVE_TYPE_FIRE)
        row = {140, 250, 130, 200, 300};
    else
        return 0;
    // From grade 2 on, A decides alone and B's grade is ignored. Fire of grade 3 placed before
    // wood gives row[1] = 290; fire of grade 1 before wood of grade 3 gives row[4] = 270. Grades
    // above 3 count as 3.
    if (gradeA >= 2) return row[std::min(gradeA, 3) - 2];
    return row[2 + std::clamp(gradeB, 1, 3) - 1];
}
