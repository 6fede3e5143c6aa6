#pragma once

#include <vector>

#include "engine/base/Vec2.h"

// Where to draw enemies that stand together: enemies in one lane walk the same line and stop at
// the same wall, so drawn where they are they become one blob with their hit-point bars on top of
// one another. Each enemy of a group is drawn a little to one side and every second one a little
// higher. Only the picture moves; the battle goes on with the enemies where they are.
class EnemySpacing {
  public:
    // Two enemies this close in x and in y belong to one group.
    static constexpr float NEAR_X = 40.0f;
    static constexpr float NEAR_Y = 70.0f;
    // Side-by-side step within a group, and the farthest an enemy is drawn from its place.
    static constexpr float STEP_X = 30.0f;
    static constexpr float MAX_X = 36.0f;
    static constexpr float STAGGER_Y = 14.0f;

    // No body is drawn nearer than this to the field's side edges.
    static constexpr float EDGE = 30.0f;

    // For the enemies' body positions, in tag order, the offset at which to draw each, on a field
    // from x = left to x = right.
    static std::vector<ke::Vec2> offsets(const std::vector<ke::Vec2>& bodies, float left, float right);
};
