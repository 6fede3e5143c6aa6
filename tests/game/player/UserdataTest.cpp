/*
 * Checks the save object against the key-value store it is kept in: what a start reads or falls
 * back to, what a change writes, and what a new day takes off. Tests look at both sides, since a
 * field can hold a value in memory with no key written for it. Reads from the store often pass a
 * fallback that differs from the expected value, so that a missing key shows up as a failure. The
 * day pass runs one test body over a table of cases, with the clock moved between the making of
 * the save and the pass.
 */
#include "game/player/Userdata.h"

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "game/support/GameStoreTest.h"

namespace {

// In seconds, like the times given to ke::Clock::setFixed below.
constexpr int64_t DAY = 24 * 60 * 60;

// Both helpers ask for the singleton at each call, and a test fetches the save again after
// restartGame() instead of using its old pointer.
class UserdataTest : public GameStoreTest {
  protected:
    Userdata* save() { return Userdata::sharedUserdata(); }
    ke::UserDefault* store() { return ke::UserDefault::getInstance(); }
};

TEST_F(UserdataTest, FreshDeviceGetsTheDefaultsAndStoresOnlyTwoKeys) {
    Userdata* u = save();
    EXPECT_TRUE(u->getIsBeginner());
    EXPECT_EQ(u->money, 1200);
    // Slot 0 only fills the place; the slots in use start at 1.
    const int props[] = {0, 3, 1, 1, 1, 3, 0, 0, 30, 3};
    for (int i = 1; i < Userdata::PROP_SLOTS; ++i) EXPECT_EQ(u->prop[i], props[i]) << "prop " << i;
    EXPECT_EQ(u->propHp, 2);
    EXPECT_EQ(u->chip[1], 9);
    EXPECT_EQ(u->chip[2], 9);
    EXPECT_EQ(u->num1ResidueNeed1, 600);
    EXPECT_EQ(u->num0ResidueNeed2, 1);
    EXPECT_EQ(u->num0ResidueNeed3, 1);
    EXPECT_EQ(u->strengthenLv[1], 1);
    EXPECT_EQ(u->strengthenLv[2], 1);
    EXPECT_EQ(u->agoTime, DEFAULT_NOW);
    EXPECT_EQ(u->levelMode, 1);
    EXPECT_TRUE(u->soundOn);
    EXPECT_TRUE(u->musicOn);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(u->remainingDays[i], 0);
    EXPECT_FALSE(u->infinitePhysical);
    EXPECT_EQ(u->doubleTimes, 0);
    EXPECT_EQ(u->freeStartTimes, 0);
    EXPECT_EQ(u->perfectTimes, 0);
    // Days count from 0, so 31 December of a common year is 364 and 23 December is 356.
    EXPECT_EQ(u->yday, 356);
    EXPECT_TRUE(u->firstGame);
    EXPECT_FALSE(u->praise);
    EXPECT_EQ(u->tipsNum, 1);
    EXPECT_EQ(u->caozuoTipNum, 0);

    EXPECT_TRUE(stored("beginner"));
    // The fallback is true, so a missing key would fail here.
    EXPECT_FALSE(store()->getBoolForKey("beginner", true));
    EXPECT_EQ(store()->getIntegerForKey("yday", -1), 356);
    // These defaults live in memory only; their keys appear once something changes them.
    for (const char* key :
         {"money", "prop1", "prop5", "chip1", "num1_lv", "ago_time", "sound_on", "firstgame", "praise",
          "tips_num", "the_remaining_days_value_1", "physical_number_of_times"})
        EXPECT_FALSE(stored(key)) << key;
}

TEST_F(UserdataTest, SecondStartReadsEveryKeyButNeverFreeStarts) {
    // This first start uses up the beginner state, so the one after restartGame() reads the keys
    // instead of handing out defaults.
    save();
    store()->setIntegerForKey("money", 77);
    store()->setIntegerForKey("prop8", 12);
    store()->setIntegerForKey("num2_lv", 4);
    store()->setIntegerForKey("ago_time", 1234);
    store()->setIntegerForKey("the_remaining_days_value_3", 15);
    // Written as 9 and still expected as 0 below: a start does not take this key over into
    // freeStartTimes.
    store()->setIntegerForKey("physical_number_of_times", 9);
    store()->setBoolForKey("music_on", false);
    store()->setBoolForKey("Infinite_physical", true);
    restartGame();

    Userdata* u = save();
    EXPECT_FALSE(u->getIsBeginner());
    EXPECT_EQ(u->money, 77);
    EXPECT_EQ(u->prop[8], 12);
    EXPECT_EQ(u->prop[9], 3);  // still absent: the default
    EXPECT_EQ(u->strengthenLv[2], 4);
    EXPECT_EQ(u->agoTime, 1234);
    EXPECT_EQ(u->remainingDays[3], 15);
    EXPECT_EQ(u->freeStartTimes, 0);
    EXPECT_FALSE(u->musicOn);
    EXPECT_TRUE(u->soundOn);
    EXPECT_TRUE(u->infinitePhysical);
    EXPECT_EQ(u->yday, 356);
}

TEST_F(UserdataTest, AFieldIsStoredUnderItsOwnKeyAndNothingElseIsStored) {
    Userdata* u = save();
    ke::UserDefault* keys = store();
    // Counts up from here, the first field getting 7002, so no two fields share a value and one
    // stored under another's key would be noticed.
    int value = 7001;
    for (const auto& entry : u->intKeys()) {
        *entry.field = ++value;
        ASSERT_TRUE(u->storeField(*entry.field)) << entry.key;
        EXPECT_EQ(keys->getIntegerForKey(entry.key, 0), value) << entry.key;
    }
    for (const auto& entry : u->boolKeys()) {
        *entry.field = !entry.byDefault;
        ASSERT_TRUE(u->storeField(*entry.field)) << entry.key;
        EXPECT_EQ(keys->getBoolForKey(entry.key, entry.byDefault), !entry.byDefault) << entry.key;
    }
    const int before = keys->getIntegerForKey("prop6", -1);
    // Two refusals follow: an int of the save that has no key, and one that lies outside the save.
    u->prop[6] = 5;  // a slot no good fills, so no key of the save
    EXPECT_FALSE(u->storeField(u->prop[6]));
    int elsewhere = 3;
    EXPECT_FALSE(u->storeField(elsewhere));
    EXPECT_EQ(keys->getIntegerForKey("prop6", -1), before);
}

TEST_F(UserdataTest, UpdatesRefuseToGoBelowZero) {
    using Update = bool (Userdata::*)(int);
    // The field is reached through a function because a pointer to member cannot name a single
    // array element such as prop[9]. The start values are those of a fresh device.
    struct Case {
        Update update;
        const char* key;
        int* (*field)(Userdata&);
        int start;
    };
    const Case cases[] = {
        {&Userdata::updateMoney, "money", [](Userdata& u) { return &u.money; }, 1200},
        {&Userdata::updateStone, "prop9", [](Userdata& u) { return &u.prop[9]; }, 3},
        {&Userdata::updateBomb, "prop5", [](Userdata& u) { return &u.prop[5]; }, 3},
        {&Userdata::updateYaoshui, "prop_hp", [](Userdata& u) { return &u.propHp; }, 2},
        {&Userdata::updateCrystalChip, "chip1", [](Userdata& u) { return &u.chip[1]; }, 9},
        {&Userdata::updateEnergyChip, "chip2", [](Userdata& u) { return &u.chip[2]; }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Userdata* u = save();
        int* field = c.field(*u);
        // One more than there is: for money, -1201 against 1200. The refusal must leave the field
        // alone and write no key, which can be told because a default is not stored.
        EXPECT_FALSE((u->*c.update)(-(c.start + 1)));
        EXPECT_EQ(*field, c.start);
        EXPECT_FALSE(stored(c.key));
        // Spending down to exactly 0 is allowed.
        EXPECT_TRUE((u->*c.update)(-c.start));
        EXPECT_EQ(*field, 0);
        EXPECT_EQ(store()->getIntegerForKey(c.key, -1), 0);
        EXPECT_FALSE((u->*c.update)(-1));  // nothing left to spend
        EXPECT_EQ(store()->getIntegerForKey(c.key, -1), 0);
        EXPECT_TRUE((u->*c.update)(4));
        EXPECT_EQ(*field, 4);
        EXPECT_EQ(store()->getIntegerForKey(c.key, -1), 4);
    }
}

TEST_F(UserdataTest, UpdatesRefuseToOverflow) {
    Userdata* u = save();
    // 647 below the largest int: adding 1000 would pass it and is refused, adding 647 lands
    // exactly on 2147483647.
    u->money = 2147483000;
    EXPECT_FALSE(u->updateMoney(1000));
    EXPECT_EQ(u->money, 2147483000);
    EXPECT_TRUE(u->updateMoney(647));
    EXPECT_EQ(u->money, 2147483647);
}

TEST_F(UserdataTest, GradeSuggestionAndLevelEnergyTables) {
    Userdata* u = save();
    // The tables are indexed from 1. Three crystals fill slots 1 to 3, and slot 4 shows the zero
    // that stays behind the last record.
    EXPECT_EQ(u->getCrystalArray().size(), 3u);
    EXPECT_EQ(u->crystalHp[1], 1000);
    EXPECT_EQ(u->crystalHp[3], 1200);
    EXPECT_EQ(u->crystalHp[4], 0);
    EXPECT_EQ(u->crystalAttack[2], 12);
    EXPECT_FLOAT_EQ(u->crystalAttackSpeed[2], 1.4f);
    EXPECT_EQ(u->upgradeMoney[1][3], 300);
    EXPECT_EQ(u->upgradeChip[1][1], 2);
    EXPECT_EQ(u->getEnergyArray().size(), 2u);
    EXPECT_EQ(u->energyValue[2], 120);
    EXPECT_EQ(u->energyValue[3], 0);
    EXPECT_EQ(u->upgradeMoney[2][2], 250);
    EXPECT_EQ(u->upgradeChip[2][1], 2);

    // The suggestion without obj2_lv is skipped: every later level moves up by one.
    EXPECT_EQ(u->getSuggestLvArray().size(), 3u);
    EXPECT_EQ(u->suggestObj1Lv[1], 1);
    EXPECT_EQ(u->suggestObj1Lv[2], 3);
    EXPECT_EQ(u->suggestObj2Lv[3], 6);
    // Three suggestions are kept after the skip, so slot 4 is still zero.
    EXPECT_EQ(u->suggestObj1Lv[4], 0);

    // Levels 1, 2 (its first record), 3; level 4 has no valid record, so 5 is never reached.
    EXPECT_FLOAT_EQ(u->levelEnergy[1], 0.5f);
    EXPECT_FLOAT_EQ(u->levelEnergy[2], 1.0f);
    EXPECT_FLOAT_EQ(u->levelEnergy[3], 0.25f);
    EXPECT_FLOAT_EQ(u->levelEnergy[5], 0.0f);

    EXPECT_FLOAT_EQ(u->levelNodePos[1].x, 453);
    EXPECT_FLOAT_EQ(u->levelNodePos[1].y, 167);
    EXPECT_FLOAT_EQ(u->levelNodePos[50].x, 369);
    EXPECT_FLOAT_EQ(u->levelNodePos[50].y, 2664);
}

// Counters use the indexes 1 to 4, and index 0 is not looked at. The last three members are what
// dayPass() returns and the two numbers it leaves behind, which start at 2 and 1.
struct DayPassCase {
    const char* name;
    int64_t firstDay;  // the day the save was made
    int64_t laterDay;  // the day of the pass
    int days[5];
    int expected[5];
    bool giftPack;
    int doubleTimes;
    int perfectTimes;
};

// GoogleTest finds this by its signature and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const DayPassCase& c, std::ostream* os) {
    *os << c.name;
}

class DayPassTest : public UserdataTest, public ::testing::WithParamInterface<DayPassCase> {};

TEST_P(DayPassTest, LowersTimedPacksByTheDaysElapsed) {
    const DayPassCase& c = GetParam();
    // The clock is set before save() makes the object, so its yday is that of the first day.
    ke::Clock::setFixed(c.firstDay);
    Userdata* u = save();
    u->praise = true;
    u->doubleTimes = 2;
    u->perfectTimes = 1;
    for (int i = 1; i <= 4; ++i) u->remainingDays[i] = c.days[i];

    ke::Clock::setFixed(c.laterDay);
    const int today = ke::Clock::dayOfYear();
    // Taken before dayPass(), which moves yday on to today.
    const bool sameDay = today == u->yday;
    EXPECT_EQ(u->dayPass(), c.giftPack);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(u->remainingDays[i], c.expected[i]) << "counter " << i;
    EXPECT_EQ(u->doubleTimes, c.doubleTimes);
    EXPECT_EQ(u->perfectTimes, c.perfectTimes);
    // praise was set to true above; it survives a pass on the same day and is cleared on a new
    // one.
    EXPECT_EQ(u->praise, sameDay);
    EXPECT_EQ(u->yday, today);
    if (!sameDay) {
        EXPECT_EQ(store()->getIntegerForKey("yday", -1), today);
        EXPECT_FALSE(store()->getBoolForKey("praise", true));
        // Counter 3 is left out: a day pass neither lowers it nor writes its key.
        for (int i : {1, 2, 4}) {
            const std::string key = "the_remaining_days_value_" + std::to_string(i);
            EXPECT_EQ(store()->getIntegerForKey(key, -1), c.expected[i]) << key;
        }
        EXPECT_FALSE(stored("the_remaining_days_value_3"));
    }
}

// 2026-12-23, 2024-12-31 (day 365 of a leap year) and 2025-12-31 (day 364), at noon UTC.
constexpr int64_t DEC_23_2026 = GameStoreTest::DEFAULT_NOW;
// The next day is day 0, and 0 + 366 - 365 gives the one day elapsed; counting the old year as 365
// days would give none.
constexpr int64_t DEC_31_2024 = 1735646400;
// Two days later is day 1, and 1 + 365 - 364 gives 2, so counters at 3 go down to 1.
constexpr int64_t DEC_31_2025 = 1767182400;

// What is left after the pass decides the rest: counter 1 above zero makes the gift pack true,
// counter 2 sets doubleTimes to 5 and counter 4 sets perfectTimes to 5. After three days {10, 2,
// 4, 3} becomes {7, 0, 4, 0}, stopping at zero, so only the gift pack is due. On the same day
// nothing is granted, even with counters at 5. The names become part of the test names, so they
// hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Days, DayPassTest,
    ::testing::Values(
        DayPassCase{
            "SameDay", DEC_23_2026, DEC_23_2026 + 3600, {0, 5, 5, 5, 5}, {0, 5, 5, 5, 5}, false, 2, 1},
        DayPassCase{"NextDay", DEC_23_2026, DEC_23_2026 + DAY, {0, 5, 5, 5, 5}, {0, 4, 4, 5, 4}, true, 5, 5},
        DayPassCase{"CountersAtOneRunOut",
                    DEC_23_2026,
                    DEC_23_2026 + DAY,
                    {0, 1, 1, 1, 1},
                    {0, 0, 0, 1, 0},
                    false,
                    2,
                    1},
        DayPassCase{"IdleCountersStayIdle",
                    DEC_23_2026,
                    DEC_23_2026 + DAY,
                    {0, 0, 0, 0, 0},
                    {0, 0, 0, 0, 0},
                    false,
                    2,
                    1},
        DayPassCase{"ThreeDaysLater",
                    DEC_23_2026,
                    DEC_23_2026 + 3 * DAY,
                    {0, 10, 2, 4, 3},
                    {0, 7, 0, 4, 0},
                    true,
                    2,
                    1},
        DayPassCase{"YearTurned",
                    DEC_23_2026,
                    DEC_23_2026 + 10 * DAY,
                    {0, 15, 10, 15, 11},
                    {0, 5, 0, 15, 1},
                    true,
                    2,
                    5},
        DayPassCase{"YearTurnedAfterLeapYear",
                    DEC_31_2024,
                    DEC_31_2024 + DAY,
                    {0, 3, 3, 3, 3},
                    {0, 2, 2, 3, 2},
                    true,
                    5,
                    5},
        DayPassCase{"YearTurnedAfterCommonYear",
                    DEC_31_2025,
                    DEC_31_2025 + 2 * DAY,
                    {0, 3, 3, 3, 3},
                    {0, 1, 1, 3, 1},
                    true,
                    5,
                    5}),
    [](const ::testing::TestParamInfo<DayPassCase>& info) { return std::string(info.param.name); });

}  // namespace
