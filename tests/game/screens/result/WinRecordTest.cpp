/*
 * Checks what storing a won level works out and writes down: stars, gold, chips, used charges, the
 * opened next level and the last level played in each set. Each test sets the charges it depends
 * on, calls WinRecord::store with the level, the finished tasks, the crystal's remaining and full
 * strength and a chip draw, and then compares the returned WinResult with the save and the level
 * registry. The draw is passed in as a number, so chance plays no part in the outcome. Some values
 * are also read back from the key-value store, which shows that they were written and not only
 * changed in memory.
 */
#include "game/screens/result/WinRecord.h"

#include <gtest/gtest.h>

#include "engine/platform/UserDefault.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"
#include "game/support/GameStoreTest.h"

namespace {

// The star value of a level that can't be played yet; 0 is an open level without stars.
constexpr int LOCKED = 5;
// Draws that land on each outcome whatever the range.
constexpr long CRYSTAL_DRAW = 0;
constexpr long ENERGY_DRAW = 20;
// All three draws lie below 50, the smaller of the two ranges worked out further down, so reducing
// them to either range leaves them as they are.
constexpr long NOTHING_DRAW = 45;

class WinRecordTest : public GameStoreTest {
  protected:
    void SetUp() override {
        GameStoreTest::SetUp();
        save = Userdata::sharedUserdata();
        registry = DataInit::sharedData();
    }
    // Changes the save in memory only. A charge later found in the key-value store was therefore
    // put there by WinRecord::store.
    void setCharges(int perfect, int doubled) {
        save->perfectTimes = perfect;
        save->doubleTimes = doubled;
    }
    // The default of -1 tells a key that was never written from one holding 0, which matters for
    // the last used-up charge.
    static int storedInt(const char* key) {
        return ke::UserDefault::getInstance()->getIntegerForKey(key, -1);
    }

    // Both point at singletons the test doesn't own, and they are null until SetUp has run.
    Userdata* save = nullptr;
    DataInit* registry = nullptr;
};

TEST_F(WinRecordTest, ThreeTasksWithAFullCrystalArePerfectWithoutUsingAPerfectCharge) {
    // One charge is on hand, so the test can tell a win that is perfect by itself from one made
    // perfect by the charge.
    setCharges(1, 0);
    const int money = save->money;
    const int crystalChips = save->chip[1];
    const WinResult win = WinRecord::store(12, 3, 800, 800, CRYSTAL_DRAW);

    EXPECT_EQ(win.stars, GameEndReward::PERFECT);
    EXPECT_FALSE(win.perfectCharge);
    EXPECT_EQ(save->perfectTimes, 1);
    EXPECT_EQ(win.gold, 12 * 50 + 500);
    EXPECT_EQ(save->money, money + win.gold);
    EXPECT_EQ(registry->getUpLevelStar(12), GameEndReward::PERFECT);
    EXPECT_EQ(registry->getUpLevelStar(13), 0) << "the next level opens";
    EXPECT_EQ(registry->getLastLevel(), 12);
    EXPECT_EQ(win.chipKind, GameEndReward::CRYSTAL_CHIPS);
    EXPECT_EQ(save->chip[1], crystalChips + 1);
    EXPECT_EQ(storedInt("chip1"), crystalChips + 1);
}

TEST_F(WinRecordTest, NoStarsStillPayButLeaveTheNextLevelLocked) {
    setCharges(0, 1);
    const int money = save->money;
    const WinResult win = WinRecord::store(8, 0, 10, 800, NOTHING_DRAW);

    EXPECT_EQ(win.stars, 0);
    EXPECT_EQ(win.gold, 1000) << "500, doubled by the charge";
    EXPECT_EQ(save->money, money + 1000);
    EXPECT_EQ(registry->getUpLevelStar(8), 0);
    EXPECT_EQ(registry->getUpLevelStar(9), LOCKED);
    EXPECT_EQ(win.chipKind, GameEndReward::NO_CHIPS);
}

// The gold takes the only charge first, and the chips look at what is left: none, so one chip
// stays one chip. With two charges one would remain and the chips would double too, as the next
// test shows.
TEST_F(WinRecordTest, TheLastDoubleChargeDoublesTheGoldButNotTheChips) {
    setCharges(0, 1);
    const int energyChips = save->chip[2];
    const WinResult win = WinRecord::store(4, 2, 100, 800, ENERGY_DRAW);

    EXPECT_TRUE(win.goldDoubled);
    EXPECT_EQ(win.gold, 2 * 464) << "580 x 0.8, doubled";
    EXPECT_EQ(save->doubleTimes, 0);
    EXPECT_EQ(storedInt("double_number_of_times"), 0);
    EXPECT_EQ(win.chipKind, GameEndReward::ENERGY_CHIPS);
    EXPECT_EQ(win.chips, 1);
    EXPECT_EQ(save->chip[2], energyChips + 1);
}

TEST_F(WinRecordTest, ChipsDoubleWhileAChargeIsLeftAndAgainInTheSecondSet) {
    struct Case {
        int doubleCharges;
        int levelMode;
        int chips;
    };
    // One chip is the base. Two charges leave one after the gold, giving 2; the second set alone
    // gives 2; both together give 2 x 2 = 4.
    for (const Case& c : {Case{2, 1, 2}, Case{0, 2, 2}, Case{2, 2, 4}}) {
        setCharges(0, c.doubleCharges);
        save->levelMode = c.levelMode;
        // The level is picked to match the mode, 60 for the second set and 10 for the first.
        const WinResult win = WinRecord::store(c.levelMode == 2 ? 60 : 10, 1, 100, 800, CRYSTAL_DRAW);
        EXPECT_EQ(win.chips, c.chips) << c.doubleCharges << " charges, level mode " << c.levelMode;
    }
}

// One task and a crystal at 100 of 800 would be far from perfect, yet the charge gives the perfect
// gold, 20 x 50 + 500 = 1500, and the perfect grade in the registry.
TEST_F(WinRecordTest, APerfectChargeMakesAnyWinPerfectAndIsUsedUp) {
    setCharges(2, 0);
    const WinResult win = WinRecord::store(20, 1, 100, 800, NOTHING_DRAW);

    EXPECT_TRUE(win.perfectCharge);
    EXPECT_EQ(win.stars, GameEndReward::PERFECT);
    EXPECT_EQ(win.gold, 20 * 50 + 500);
    EXPECT_EQ(save->perfectTimes, 1);
    EXPECT_EQ(storedInt("perfect_number_of_times"), 1);
    EXPECT_EQ(registry->getUpLevelStar(20), GameEndReward::PERFECT);
}

TEST_F(WinRecordTest, TheChipDrawIsReducedToTheRangeOfTheResult) {
    // Perfect: a range of 50, so 1045 is 45 (nothing); three stars: a range of 80, so 1045 is 5.
    EXPECT_EQ(WinRecord::store(5, 3, 800, 800, 1045).chipKind, GameEndReward::NO_CHIPS);
    // 700 of 800 is enough to miss the perfect result, which changes the range: 1045 = 13 x 80 +
    // 5. This needs a save without a perfect charge, as one would make this win perfect as well.
    EXPECT_EQ(WinRecord::store(5, 3, 700, 800, 1045).chipKind, GameEndReward::CRYSTAL_CHIPS);
}

TEST_F(WinRecordTest, TheSecondSetRecordsItsOwnLastLevelAndTheLastLevelOpensNothing) {
    WinRecord::store(57, 2, 100, 800, NOTHING_DRAW);
    EXPECT_EQ(registry->getLastUpLevel(), 57);
    EXPECT_EQ(registry->getUpLevelStar(58), 0);

    WinRecord::store(100, 3, 100, 800, NOTHING_DRAW);
    EXPECT_EQ(registry->getUpLevelStar(100), 3);
    EXPECT_EQ(registry->getLastUpLevel(), 100);
    // The missing key is checked because level 101 doesn't exist, so no entry may be created for
    // it.
    EXPECT_FALSE(stored("uplevel_star_101"));
}

// Level 50 is the edge between the sets. The second set's last level is read beforehand, since
// only its staying unchanged matters, not its value.
TEST_F(WinRecordTest, TheFirstSetsLastLevelIsRecordedInTheFirstSet) {
    const int secondSetBefore = registry->getLastUpLevel();
    WinRecord::store(50, 1, 100, 800, NOTHING_DRAW);
    EXPECT_EQ(registry->getLastLevel(), 50);
    EXPECT_EQ(registry->getLastUpLevel(), secondSetBefore);
}

}  // namespace
