/*
 * Works out the starting values by applying each boost to the player's base values, noting each
 * one used.
 */
#include "game/battle/BattleResources.h"

#include <algorithm>

BattleResources BattleResources::compute(int energyCapacity, float energyFraction, int crystalHp,
                                         const BattleBoosts& boosts) {
    BattleResources r;
    r.maxEnergyHp = energyCapacity;
    if (boosts.isAddenergyup) {
        r.maxEnergyHp += CAPACITY_BOOST;
        r.itemsUsed.push_back(3);
    }
    // In single precision, as the fraction is stored: 0.7 of 1000 must start at 700, not 699.
    float start = energyFraction * static_cast<float>(energyCapacity);
    // The fraction applies to the capacity before its boost: 1000 at 0.7 with both energy boosts
    // gives 700 + 200 = 900 of 1200. At fraction 1 without the capacity boost, the sum 1200 is cut
    // to 1000.
    r.energyHp = static_cast<int>(start);
    if (boosts.isAddenergy) {
        r.energyHp = std::min(static_cast<int>(start + ENERGY_BOOST), r.maxEnergyHp);
        r.itemsUsed.push_back(1);
    }
    r.maxCrystalHp = crystalHp;
    if (boosts.isAddcrystal) {
        r.maxCrystalHp += CRYSTAL_BOOST;
        r.itemsUsed.push_back(2);
    }
    r.crystalHp = r.maxCrystalHp;
    return r;
}
