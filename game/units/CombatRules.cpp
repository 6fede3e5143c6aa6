/*
 * Height check and crystal damage.
 */
#include "game/units/CombatRules.h"

#include <algorithm>
#include <cstdlib>

bool CombatRules::inRange(float enemyY, float sourceY, int range) {
    return std::abs(static_cast<int>(enemyY - sourceY)) < range;
}

// The draw moves damage in steps of 2: attack 25 with draw 0 gives 5, raised to 10.
int CombatRules::crystalShotDamage(int attack, long draw) {
    return std::max(10, attack + (static_cast<int>(draw % 21) - 10) * 2);
}
