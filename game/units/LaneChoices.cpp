#include "game/units/LaneChoices.h"

#include <cstdlib>

#include "game/units/FieldGrid.h"

LaneChoices::LaneChoices(const SteeringField& field, int cell)
    : m_field(field), m_row(FieldGrid::rowOfCell(cell)), m_lane(FieldGrid::laneOfCell(cell)) {}

// The candidate lies one row above the enemy; the wall in front of the enemy is asked for through the
// enemy's own row (the lattice answers field cell n from lattice cell n − 6).
bool LaneChoices::hasWall(int lane) const {
    return m_field.isLatticeWoodType(candidate(lane) + 6);
}

// Rows R and R + 1 are the candidate's cells + 6 and + 12.
bool LaneChoices::hasObstacle(int lane) const {
    return isFraiseLoaction(candidate(lane) + 12);
}

bool LaneChoices::isFraiseLoaction(int v) const {
    return m_field.isFraiseLoaction(v) || m_field.isFraiseLoaction(v - 6);
}

bool LaneChoices::isFraiseSeparate(int a) const {
    return m_field.isFraiseLoaction(a + 6);
}

template <typename Open>
int LaneChoices::nearestOpen(Open open, bool tiesRight) const {
    int best = NONE;
    int bestDistance = FieldGrid::LANES;
    for (int lane = 1; lane <= FieldGrid::LANES; ++lane) {
        if (!open(lane)) continue;
        int distance = std::abs(lane - m_lane);
        if (distance < bestDistance || (distance == bestDistance && tiesRight)) {
            best = candidate(lane);
            bestDistance = distance;
        }
    }
    return best;
}

int LaneChoices::nearLocation() const {
    return nearestOpen([this](int lane) { return !hasObstacle(lane) && !hasWall(lane); }, m_lane >= 4);
}

int LaneChoices::nearLocationDefensive() const {
    return nearestOpen([this](int lane) { return !hasWall(lane); }, m_lane >= 4);
}

int LaneChoices::nearLocationFraise() const {
    if (m_row == 0) return TOP_ROW;
    return nearestOpen([this](int lane) { return !hasObstacle(lane); }, false);
}
