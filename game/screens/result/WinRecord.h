#pragma once

#include "game/screens/result/GameEndReward.h"

// What a won level came to once stored.
struct WinResult {
    int stars = 0;
    // A "perfect" charge raised the result, which the screen shows with its own picture.
    bool perfectCharge = false;
    int gold = 0;
    bool goldDoubled = false;
    GameEndReward::ChipKind chipKind = GameEndReward::NO_CHIPS;
    int chips = 0;
};

// Stores a won level in the save: its result, the next level opened, the last level played, the
// gold and the chips, using up the player's "perfect" and "double" charges on the way.
class WinRecord {
  public:
    // `draw` is the next non-negative value of the battle's random generator.
    static WinResult store(int level, int taskCount, int crystalHp, int maxCrystalHp, long draw);

  private:
    // Uses one charge of the counter under `key`; false when none is left.
    static bool useCharge(int& count);
};
