/*
 * Chooses the index of the enemy the crystal shoots at, or -1 for none. A selected enemy wins at
 * once, whatever its height or distance; otherwise the nearest one in reach does.
 */
#include "game/units/CrystalTargeting.h"

#include <cmath>

int CrystalTargeting::chooseTarget(const std::vector<CrystalCandidate>& enemies, float crystalX,
                                   float bottomY) {
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i].selected) return static_cast<int>(i);
    }
    const float crystalY = bottomY + 150.0f;
    int target = -1;
    float best = SEARCH_DISTANCE;
    for (size_t i = 0; i < enemies.size(); ++i) {
        const CrystalCandidate& e = enemies[i];
        // With bottomY 0 and no height offset, an enemy at 280 counts only while attacking, and
        // one at 315 never.
        if (e.y >= bottomY + 315.0f + e.heightOffset) continue;
        // An enemy still walking in the upper part of the reach is left alone until it starts striking.
        if (!(e.y < bottomY + 266.0f || e.attacking)) continue;
        int dx = static_cast<int>(e.x - crystalX);
        int dy = static_cast<int>(e.y - crystalY);
        float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        // The strict comparison keeps the earlier enemy on a tie.
        if (distance < best) {
            best = distance;
            target = static_cast<int>(i);
        }
    }
    return target;
}
