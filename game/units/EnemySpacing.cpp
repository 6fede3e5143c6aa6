/*
 * Spreads out bodies that stand close together: each one counts its neighbours, itself included,
 * and takes a place by how many of them come earlier in the list.
 */
#include "game/units/EnemySpacing.h"

#include <algorithm>
#include <cmath>

std::vector<ke::Vec2> EnemySpacing::offsets(const std::vector<ke::Vec2>& bodies, float left, float right) {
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
        // Three bodies keep the full step of 30; four get 2 × 36 / 3 = 24. The test above keeps
        // the divisor at 1 or more.
        const float step = std::min(STEP_X, 2 * MAX_X / static_cast<float>(count - 1));
        const float half = static_cast<float>(count - 1) / 2 * step;
        // A group by a side edge opens up towards the field.
        const float shift = std::max(0.0f, left + EDGE - (bodies[i].x - half)) -
                            std::max(0.0f, bodies[i].x + half - (right - EDGE));
        result[i] = ke::Vec2(static_cast<float>(rank) * step - half + shift, rank % 2 ? STAGGER_Y : 0.0f);
    }
    return result;
}
