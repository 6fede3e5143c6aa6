#pragma once

#include <vector>

// The boosts taken before the level.
struct BattleBoosts {
    bool isAddtime = false;
    bool isAddenergy = false;
    bool isAddenergyup = false;
    bool isAddcrystal = false;
};

// Energy and crystal hit points a battle starts with, from the player's upgrade grades, the level's
// starting-energy fraction and the boosts; plus the props that took effect, in the order their data
// points are sent (3 more capacity, 1 more energy, 2 stronger crystal).
struct BattleResources {
    static constexpr int ENERGY_BOOST = 200;
    static constexpr int CAPACITY_BOOST = 200;
    static constexpr int CRYSTAL_BOOST = 100;

    int maxEnergyHp = 0;
    int energyHp = 0;
    int maxCrystalHp = 0;
    int crystalHp = 0;
    std::vector<int> itemsUsed;

    // energyCapacity and crystalHp are the values of the player's energy and crystal grades.
    static BattleResources compute(int energyCapacity, float energyFraction, int crystalHp,
                                   const BattleBoosts& boosts);
    // The data point of an item taking effect; the second level set reports under its own code.
    static int itemDataPoint(int levelMode) { return levelMode == 2 ? 9009 : 9008; }
};
