/*
 * Picks a standing place by scanning the ascending slot table and skipping the taken ones.
 */
#include "game/units/AttackSlots.h"

#include <algorithm>
#include <cmath>

int AttackSlots::nearestFree(float x, const std::vector<int>& taken) {
    int best = -1;
    int bestDistance = 0;
    for (int slot : SLOTS) {
        if (std::find(taken.begin(), taken.end(), slot) != taken.end()) continue;
        // Whole points are compared: from 78.7, slots 67 and 90 are both 11 away, so 67 wins.
        int distance = static_cast<int>(std::fabs(x - slot));
        if (best < 0 || distance < bestDistance) {
            best = slot;
            bestDistance = distance;
        }
    }
    return best;
}
