#pragma once

#include "game/units/SteeringField.h"

// What an enemy should start doing this frame; KEEP leaves it as it is.
enum class SteeringMove { KEEP, FORWARD, LEFT, RIGHT, ATTACK_WALL, ATTACK_CRYSTAL };

// Where the enemy is and what it is doing, in battle-layer points.
struct SteeringInput {
    int enemyType = 1;
    int state = 0;  // ENEMY_STATE
    float x = 0.0f;
    float y = 0.0f;
    int cell = 0;          // its field cell
    float centreY = 0.0f;  // centre, bottom and top of the visible area
    float bottomY = 0.0f;
    float topY = 0.0f;
};

// The per-frame steering decision of an enemy. Types 1–5 walk around walls and obstacles;
// type 6 flies over obstacles and only minds walls.
class SteeringRules {
  public:
    // Types 4 and 5 stand taller and type 6 flies: they stop before the crystal, and turn, this much
    // higher than the others.
    static float heightOffset(int enemyType);

    static SteeringMove decide(const SteeringField& field, const SteeringInput& in);

  private:
    struct Frame;
    static SteeringMove decideWalker(const Frame& f);
    static SteeringMove decideFlyer(const Frame& f);
    static bool pathBlocked(const Frame& f, int target);
    static SteeringMove turn(const Frame& f, int target);
    static SteeringMove centreOnLane(const Frame& f, bool walkingLeft);
};
