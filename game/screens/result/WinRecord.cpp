/*
 * Works out what a won level earns and writes it to the save at once, returning the same figures
 * for display. The order matters: the stars are settled first because the gold and the chip draw
 * both depend on them.
 */
#include "game/screens/result/WinRecord.h"

#include "game/data/DataInit.h"
#include "game/player/Userdata.h"

namespace {

constexpr int FIRST_SET_LAST = Userdata::MAP_LEVELS;
constexpr int LEVEL_MODE_SECOND_SET = 2;

}  // namespace

// The count is a reference into the save, so lowering it changes the save itself before it is
// stored.
bool WinRecord::useCharge(int& count) {
    if (count <= 0) return false;
    --count;
    Userdata::sharedUserdata()->storeField(count);
    return true;
}

WinResult WinRecord::store(int level, int taskCount, int crystalHp, int maxCrystalHp, long draw) {
    Userdata* save = Userdata::sharedUserdata();
    DataInit* registry = DataInit::sharedData();
    WinResult result;

    result.stars = GameEndReward::stars(taskCount, crystalHp, maxCrystalHp);
    // The test on the stars comes first, so a result that is already perfect uses up no charge.
    if (result.stars != GameEndReward::PERFECT && useCharge(save->perfectTimes)) {
        result.perfectCharge = true;
        result.stars = GameEndReward::PERFECT;
    }

    registry->updateUpLevelStar(level, result.stars);
    // The last level has no next one to open.
    if (result.stars > 0 && level < Userdata::MAX_LEVEL) registry->updateUpLevelStar(level + 1, 0);
    if (level > FIRST_SET_LAST) {
        registry->updateLastUpLevel(level);
    } else {
        registry->updateLastLevel(level);
    }

    result.gold = GameEndReward::gold(level, result.stars);
    if (useCharge(save->doubleTimes)) {
        result.gold *= 2;
        result.goldDoubled = true;
    }
    save->updateMoney(result.gold);

    const int range = GameEndReward::chipRange(GameEndReward::factor(result.stars));
    result.chipKind = GameEndReward::chipKind(static_cast<int>(draw % range));
    if (result.chipKind != GameEndReward::NO_CHIPS) {
        // A charge left over from the gold doubles the chips too.
        result.chips = save->doubleTimes > 0 ? 2 : 1;
        // The chips consume no charge. With two "double" charges the gold uses one, the other
        // makes 2 chips, and the second set makes that 4.
        if (save->levelMode == LEVEL_MODE_SECOND_SET) result.chips *= 2;
        if (result.chipKind == GameEndReward::CRYSTAL_CHIPS) {
            save->updateCrystalChip(result.chips);
        } else {
            save->updateEnergyChip(result.chips);
        }
    }
    return result;
}
