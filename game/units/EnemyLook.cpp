/*
 * Builds the name stem shared by an enemy's pictures.
 */
#include "game/units/EnemyLook.h"

const char* EnemyLook::variantOf(int ability) {
    if (ability == 1) return "";
    if (ability == 2) return "m_";
    return "h_";
}

std::string EnemyLook::stem(int type, int ability, Motion motion) {
    // Indexed by Motion, so its order must match the enum: type 2, ability 3, ATTACK gives
    // "enemy_h_2_attack".
    static const char* const motions[] = {"forward", "left", "attack"};
    return std::string("enemy_") + variantOf(ability) + std::to_string(type) + "_" +
           motions[static_cast<int>(motion)];
}
