#include "game/units/SteeringRules.h"

#include "game/units/EnemyState.h"
#include "game/units/FieldGrid.h"
#include "game/units/LaneChoices.h"

// Everything the rules compare, worked out once per frame.
struct SteeringRules::Frame {
    const SteeringField& field;
    const SteeringInput& in;
    const LaneChoices& lanes;
    int near;       // nearest lane free of walls and obstacles
    int fraise;     // nearest lane free of obstacles
    int defensive;  // nearest lane free of walls
    int own;        // the enemy's own lane in the row above: cell − 6
    float line;     // the crystal line: below it the enemy attacks the crystal
    float middle;   // middle line of the enemy's row
    float offset;
    bool inBand() const { return in.y > line && in.y < middle + offset; }
    bool walksOrStrikes() const { return in.state == ENEMY_STATE_FORWARD || in.state == ENEMY_STATE_ATTACK; }
};

float SteeringRules::heightOffset(int enemyType) {
    if (enemyType == 6) return 80.0f;
    if (enemyType == 4 || enemyType == 5) return 40.0f;
    return 0.0f;
}

SteeringMove SteeringRules::decide(const SteeringField& field, const SteeringInput& in) {
    // Enemies still coming in over the top edge do not steer.
    if (in.y > in.topY - 100.0f) return SteeringMove::KEEP;
    LaneChoices lanes(field, in.cell);
    int fraise = lanes.nearLocationFraise();
    if (fraise == LaneChoices::TOP_ROW) return SteeringMove::KEEP;
    float offset = heightOffset(in.enemyType);
    int row = FieldGrid::rowOfCell(in.cell);
    Frame f{field,
            in,
            lanes,
            lanes.nearLocation(),
            fraise,
            lanes.nearLocationDefensive(),
            in.cell - 6,
            in.bottomY + 200.0f + offset,
            FieldGrid::rowMiddleY(row, in.centreY),
            offset};
    return in.enemyType == 6 ? decideFlyer(f) : decideWalker(f);
}

// An obstacle in the enemy's own row between its lane and the target lane blocks the way.
bool SteeringRules::pathBlocked(const Frame& f, int target) {
    int low = target > f.own ? f.own : target;
    int high = target > f.own ? target : f.own;
    for (int a = low + 1; a < high; ++a) {
        if (f.lanes.isFraiseSeparate(a)) return true;
    }
    return false;
}

// An enemy turns only once it is below the middle line of its row; above it, it walks on down. The
// decision band of a taller enemy starts above the middle line, so it reaches the middle before turning.
SteeringMove SteeringRules::turn(const Frame& f, int target) {
    if (f.in.y >= f.middle) return SteeringMove::FORWARD;
    return target > f.own ? SteeringMove::RIGHT : SteeringMove::LEFT;
}

SteeringMove SteeringRules::centreOnLane(const Frame& f, bool walkingLeft) {
    float centre = FieldGrid::laneCentreX(f.in.cell);
    if (walkingLeft) {
        if (f.in.x < centre - 5.0f) return SteeringMove::RIGHT;
        if (f.in.x <= centre + 5.0f) return SteeringMove::FORWARD;
    } else {
        if (f.in.x > centre + 5.0f) return SteeringMove::LEFT;
        if (f.in.x >= centre - 5.0f) return SteeringMove::FORWARD;
    }
    return SteeringMove::KEEP;
}

SteeringMove SteeringRules::decideWalker(const Frame& f) {
    const int P = f.own;
    if (f.walksOrStrikes() && f.inBand()) {
        if (f.near != LaneChoices::NONE) {
            if (f.near == P) return SteeringMove::FORWARD;
            return pathBlocked(f, f.near) ? SteeringMove::ATTACK_WALL : turn(f, f.near);
        }
        if (f.fraise == LaneChoices::NONE || f.fraise == P) return SteeringMove::ATTACK_WALL;
        if (f.fraise > P) return pathBlocked(f, f.fraise) ? SteeringMove::ATTACK_WALL : turn(f, f.fraise);
        // Walled in with an obstacle-free lane to the left: any obstacle from cell 6 up to the cell
        // left of that lane's cell below keeps the enemy at the wall.
        for (int c = 6; c <= f.fraise + 5; ++c) {
            if (f.field.isFraiseLoaction(c)) return SteeringMove::ATTACK_WALL;
        }
        return turn(f, f.fraise);
    }
    if (f.in.state == ENEMY_STATE_FORWARD && f.in.y < f.line) return SteeringMove::ATTACK_CRYSTAL;
    int goal = f.near != LaneChoices::NONE ? f.near : f.fraise;
    if (f.in.state == ENEMY_STATE_LEFT) {
        if (goal > P) return SteeringMove::RIGHT;
        if (goal < P) return SteeringMove::KEEP;
        return centreOnLane(f, true);
    }
    if (f.in.state == ENEMY_STATE_RIGHT) {
        if (goal < P) return SteeringMove::LEFT;
        if (goal > P) return SteeringMove::KEEP;
        return centreOnLane(f, false);
    }
    return SteeringMove::KEEP;
}

SteeringMove SteeringRules::decideFlyer(const Frame& f) {
    const int P = f.own;
    const int D = f.defensive;
    if (f.walksOrStrikes() && f.inBand()) {
        if (D == LaneChoices::NONE) return SteeringMove::ATTACK_WALL;
        if (D > P) return SteeringMove::RIGHT;
        if (D < P) return SteeringMove::LEFT;
        return SteeringMove::FORWARD;
    }
    if (f.in.state == ENEMY_STATE_FORWARD && f.in.y < f.line) return SteeringMove::ATTACK_CRYSTAL;
    bool open = D == P || D == LaneChoices::NONE;
    if (f.in.state == ENEMY_STATE_LEFT) {
        if (open) return centreOnLane(f, true);
        return D > P ? SteeringMove::RIGHT : SteeringMove::KEEP;
    }
    if (f.in.state == ENEMY_STATE_RIGHT) {
        if (open) return centreOnLane(f, false);
        return D < P ? SteeringMove::LEFT : SteeringMove::KEEP;
    }
    return SteeringMove::KEEP;
}
