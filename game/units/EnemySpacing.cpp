#include "game/units/EnemySpacing.h"

#include <algorithm>
#include <cmath>

std::vector<ke::Vec2> EnemySpacing::offsets(const std::vector<ke::Vec2>& bodies) {
    std::vector<ke::Vec2> result(bodies.size(), ke::Vec2(0, 0));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        int count = 0;
        int rank = 0;
        for (std::size_t j = 0; j < bodies.size(); ++j) {
            if (std::fabs(bodies[j].x - bodies[i].x) >= NEAR_X || std::fabs(bodies[j].y - bodies[i].y) >= NEAR_Y)
                continue;
            if (j < i) ++rank;
            ++count;
        }
        if (count < 2) continue;
        const float step = std::min(STEP_X, 2 * MAX_X / static_cast<float>(count - 1));
        result[i] = ke::Vec2((static_cast<float>(rank) - static_cast<float>(count - 1) / 2) * step,
                             rank % 2 ? STAGGER_Y : 0.0f);
    }
    return result;
}
