/*
 * Turns tasks and crystal health into stars, and stars into gold and chip odds.
 */
#include "game/screens/result/GameEndReward.h"

int GameEndReward::stars(int taskCount, int crystalHp, int maxCrystalHp) {
    if (taskCount == 3 && maxCrystalHp > 0 && static_cast<float>(crystalHp) / maxCrystalHp == 1.0f)
        return PERFECT;
    return taskCount;
}

int GameEndReward::factor(int stars) {
    return stars == PERFECT ? 5 : stars;
}

int GameEndReward::gold(int level, int stars) {
    // Level 10 with 2 stars gives 10 * 2 * 10 + 500 = 700, cut to 560; a perfect result gives
    // 1000, uncut.
    const int gold = level * factor(stars) * 10 + 500;
    // Shares of 80 % and 50 %, truncated, in whole numbers.
    if (stars == 2) return gold * 4 / 5;
    if (stars == 1) return gold / 2;
    return gold;
}

int GameEndReward::chipRange(int factor) {
    switch (factor) {
        case 1:
            return 400;
        case 2:
            return 120;
        case 3:
            return 80;
        case 5:
            return 50;
        default:
            return 1000;
    }
}

GameEndReward::ChipKind GameEndReward::chipKind(int draw) {
    // Each kind owns 20 draws: 20 in 50 for factor 5, but 20 in 400 for factor 1.
    if (draw >= 0 && draw <= 19) return CRYSTAL_CHIPS;
    if (draw >= 20 && draw <= 39) return ENERGY_CHIPS;
    return NO_CHIPS;
}
