#pragma once

// The arithmetic of a won level's reward: the stars of the attempt, the gold and the chance of chips.
class GameEndReward {
  public:
    // The stored result of a level with every task done and the crystal untouched.
    static constexpr int PERFECT = 4;

    enum ChipKind { NO_CHIPS = 0, CRYSTAL_CHIPS = 1, ENERGY_CHIPS = 2 };

    // The tasks done, raised to PERFECT when all three are done with a full crystal.
    static int stars(int taskCount, int crystalHp, int maxCrystalHp);
    // The factor gold and chips are reckoned by: the stars, with a perfect result worth 5.
    static int factor(int stars);
    // The gold before any doubling.
    static int gold(int level, int stars);
    // A chip draw is a random value modulo this range: the better the result, the likelier the chips.
    static int chipRange(int factor);
    // What a draw (already reduced to the range) brings.
    static ChipKind chipKind(int draw);
};
