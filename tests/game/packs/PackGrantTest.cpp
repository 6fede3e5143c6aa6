// What confirming each kind of pack grants, stores and reports, read back from the store after a
// restart so that a value written to the field but not to its key fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "game/data/DataInit.h"
#include "game/packs/PackGrant.h"
#include "game/packs/PackKinds.h"
#include "game/player/Userdata.h"
#include "game/support/GameStoreTest.h"
#include "tests/game/host/RecordingHostBridge.h"

namespace {

// The counts a pack can change, in one comparable value.
struct Counts {
    // of() fills these by position, so both lists must keep the same order. Nearly all are int: a
    // swapped pair would still compile and put one count under another's name.
    int money, prop4, prop5, prop8, prop9, propHp, chip1, chip2;
    int days1, days2, days3, days4, doubleTimes, perfectTimes;
    bool infinite, praise;

    // Copies the numbers out, so a snapshot stays as it is when the save changes later.
    static Counts of(const Userdata& u) {
        return {u.money,
                u.prop[4],
                u.prop[5],
                u.prop[8],
                u.prop[9],
                u.propHp,
                u.chip[1],
                u.chip[2],
                u.remainingDays[1],
                u.remainingDays[2],
                u.remainingDays[3],
                u.remainingDays[4],
                u.doubleTimes,
                u.perfectTimes,
                u.infinitePhysical,
                u.praise};
    }
    // Compares every field, so a pack that also changes a count outside its own contents fails.
    bool operator==(const Counts&) const = default;
};

// Lets GoogleTest print both sides of a mismatch with their names instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "money " << c.money << " prop4 " << c.prop4 << " prop5 " << c.prop5 << " prop8 " << c.prop8
               << " prop9 " << c.prop9 << " hp " << c.propHp << " chips " << c.chip1 << "/" << c.chip2
               << " days " << c.days1 << "/" << c.days2 << "/" << c.days3 << "/" << c.days4 << " double "
               << c.doubleTimes << " perfect " << c.perfectTimes << " infinite " << c.infinite << " praise "
               << c.praise;
}

// One row of the table. before prepares the live save, confirming kind must return outcome, and
// the counts must then equal the starting snapshot with change applied to it.
struct GrantCase {
    const char* name;
    int kind;
    std::function<void(Userdata&)> before;
    PackOutcome outcome;
    // Works on a snapshot taken after before has run, so += means a grant on top of the start and
    // = a fixed end value.
    std::function<void(Counts&)> change;
    // The complete list the host must receive, in order. An empty one means that nothing is
    // reported.
    std::vector<std::vector<int>> dataPoints;
};

void nothing(Userdata&) {}
void unchanged(Counts&) {}
// The benefits sit at 1 to 4 of remainingDays. With days on all four, kind 17 is granted; a row
// that then sets one back to 0 sees it refused.
void allBenefitsRun(Userdata& u) {
    for (int benefit = 1; benefit <= 4; ++benefit) u.remainingDays[benefit] = 3;
}

// The suite below reads the table while tests are being registered, and a local static is built on
// that first call. The lambdas run later, inside the tests, so building the table touches no save.
const std::vector<GrantCase>& cases() {
    // Rows of one kind differ in their start. Kind 2 adds a stone when offered from the result
    // screen and leaves the count alone in battle. Kind 8 sets benefit 3, so 4 days become 15 and
    // not 19, while kind 14 adds 15: 15 become 30 and 1 becomes 16. Kind 14 sets doubleTimes to 5
    // only on a first purchase; with one day left it stays at 0. Kind 7 adds 40 to prop8, but
    // nothing while stamina is unlimited, and reports either way.
    static const std::vector<GrantCase> all = {
        {"praise",
         1,
         nothing,
         PackOutcome::Close,
         [](Counts& c) { c.money += 2000, c.prop9 += 4, c.praise = true; },
         {{9012, -1, 1}}},
        {"revival from the result screen",
         2,
         [](Userdata&) { DataInit::sharedData()->setOfferOrigin(OFFER_FROM_RESULT); },
         PackOutcome::Close,
         [](Counts& c) { c.prop9 += 1; },
         {{9023, -1, 1}}},
        {"revival in battle uses the stone at once",
         2,
         [](Userdata&) { DataInit::sharedData()->setOfferOrigin(OFFER_FROM_BATTLE); },
         PackOutcome::Close,
         unchanged,
         {{9023, -1, 1}}},
        {"add time uses the time item",
         3,
         nothing,
         PackOutcome::Close,
         [](Counts& c) { c.prop4 -= 1; },
         {{9008, 4, 1}}},
        {"add time in level set 2",
         3,
         [](Userdata& u) { u.levelMode = 2; },
         PackOutcome::Close,
         [](Counts& c) { c.prop4 -= 1; },
         {{9009, 4, 1}}},
        {"add time without a time item offers one",
         3,
         [](Userdata& u) { u.prop[4] = 0; },
         PackOutcome::BuyTimeItem,
         unchanged,
         {}},
        {"unlock",
         4,
         nothing,
         PackOutcome::Close,
         [](Counts& c) { c.chip1 += 3, c.chip2 += 3; },
         {{9017, -1, 1}}},
        {"daily bundle as shown",
         5,
         nothing,
         PackOutcome::Close,
         [](Counts& c) { c.money += 500, c.prop5 += 1; },
         {}},
        {"special offer",
         6,
         nothing,
         PackOutcome::Close,
         [](Counts& c) { c.money += 10000, c.prop5 += 10; },
         {{9021, -1, 1}}},
        {"stamina", 7, nothing, PackOutcome::Close, [](Counts& c) { c.prop8 += 40; }, {{9024, -1, 1}}},
        {"stamina while unlimited",
         7,
         [](Userdata& u) { u.infinitePhysical = true; },
         PackOutcome::Close,
         [](Counts& c) { c.infinite = true; },
         {{9024, -1, 1}}},
        {"gold sets benefit 3",
         8,
         [](Userdata& u) { u.remainingDays[3] = 4; },
         PackOutcome::Close,
         [](Counts& c) { c.money += 10000, c.days3 = 15; },
         {{9016, -1, 1}}},
        {"comeback stays", 9, nothing, PackOutcome::Stay, unchanged, {}},
        {"potions", 10, nothing, PackOutcome::Close, [](Counts& c) { c.propHp += 2; }, {{9025, -1, 1}}},
        {"bombs", 11, nothing, PackOutcome::Close, [](Counts& c) { c.prop5 += 5; }, {{9022, -1, 1}}},
        {"crystal chips", 12, nothing, PackOutcome::Close, [](Counts& c) { c.chip1 += 6; }, {{9014, -1, 1}}},
        {"daily pass",
         13,
         nothing,
         PackOutcome::Close,
         [](Counts& c) { c.prop5 += 1, c.days1 += 15; },
         {{9020, -1, 1}}},
        {"double income first",
         14,
         nothing,
         PackOutcome::Close,
         [](Counts& c) { c.days2 = 15, c.doubleTimes = 5; },
         {{9019, -1, 1}}},
        {"double income again",
         14,
         [](Userdata& u) { u.remainingDays[2] = 15, u.doubleTimes = 2; },
         PackOutcome::Close,
         [](Counts& c) { c.days2 = 30, c.doubleTimes = 2; },
         {{9019, -1, 1}}},
        {"double income on its last day is extended, not begun",
         14,
         [](Userdata& u) { u.remainingDays[2] = 1, u.doubleTimes = 0; },
         PackOutcome::Close,
         [](Counts& c) { c.days2 = 16, c.doubleTimes = 0; },
         {{9019, -1, 1}}},
        {"perfect first",
         16,
         nothing,
         PackOutcome::Close,
         [](Counts& c) { c.days4 = 15, c.perfectTimes = 5; },
         {{9018, -1, 1}}},
        {"unlimited stamina",
         17,
         allBenefitsRun,
         PackOutcome::Close,
         [](Counts& c) { c.days1 = c.days2 = c.days3 = c.days4 = 3, c.infinite = true; },
         {}},
        {"unlimited stamina needs every benefit",
         17,
         [](Userdata& u) { allBenefitsRun(u), u.remainingDays[3] = 0; },
         PackOutcome::Stay,
         [](Counts& c) { c.days1 = c.days2 = c.days4 = 3; },
         {}},
        {"unlimited stamina needs the perfect pack's days too",
         17,
         [](Userdata& u) { allBenefitsRun(u), u.remainingDays[4] = 0; },
         PackOutcome::Stay,
         [](Counts& c) { c.days1 = c.days2 = c.days3 = 3; },
         {}},
        {"energy chips", 18, nothing, PackOutcome::Close, [](Counts& c) { c.chip2 += 8; }, {{9015, -1, 1}}},
        {"guide offer", 19, nothing, PackOutcome::Close, unchanged, {}},
        {"exit", 31, nothing, PackOutcome::Quit, unchanged, {}},
        {"no such kind", 15, nothing, PackOutcome::Stay, unchanged, {}},
    };
    return all;
}

class PackGrantTest : public GameStoreTest, public ::testing::WithParamInterface<GrantCase> {
  protected:
    // Writes the case's starting values the way a screen would, so the restart reads them back.
    static void storeAll(const Counts& c) {
        Userdata* u = Userdata::sharedUserdata();
        // The update calls take a difference, not a value. The test passes a snapshot of this same
        // save, so each difference is 0 and the fields keep what before put there.
        u->updateMoney(c.money - u->money);
        u->updateBomb(c.prop5 - u->prop[5]);
        u->updateStone(c.prop9 - u->prop[9]);
        u->updateYaoshui(c.propHp - u->propHp);
        u->updateCrystalChip(c.chip1 - u->chip[1]);
        u->updateEnergyChip(c.chip2 - u->chip[2]);
        // The remaining counts go straight under their keys. These must be the keys Userdata
        // reads, or the comparison after the restart fails.
        ke::UserDefault* keys = ke::UserDefault::getInstance();
        keys->setIntegerForKey("prop4", c.prop4);
        keys->setIntegerForKey("prop8", c.prop8);
        const char* days[] = {"the_remaining_days_value_1", "the_remaining_days_value_2",
                              "the_remaining_days_value_3", "the_remaining_days_value_4"};
        const int values[] = {c.days1, c.days2, c.days3, c.days4};
        // Benefits count from 1 and these arrays from 0, so index 0 holds benefit 1.
        for (int i = 0; i < 4; ++i) keys->setIntegerForKey(days[i], values[i]);
        keys->setIntegerForKey("double_number_of_times", c.doubleTimes);
        keys->setIntegerForKey("perfect_number_of_times", c.perfectTimes);
        keys->setBoolForKey("Infinite_physical", c.infinite);
        keys->setBoolForKey("praise", c.praise);
    }

    // As a member it is new for each case, which is why the test can compare the whole list of
    // reports.
    RecordingHostBridge host;
};

}  // namespace

// The order matters: the row changes the save, that start is stored, a snapshot of it becomes the
// expected counts, and only then is the pack confirmed. The first comparison reads the live
// fields, the one after the restart what reached the store.
TEST_P(PackGrantTest, GrantsStoresAndReports) {
    const GrantCase& row = GetParam();
    Userdata* u = Userdata::sharedUserdata();
    row.before(*u);
    // A start set only in memory, such as prop[4] = 0, would be lost at the restart, and the last
    // check would then fail for a reason that has nothing to do with the grant.
    storeAll(Counts::of(*u));
    Counts expected = Counts::of(*u);
    row.change(expected);

    const PackGrantResult result = PackGrant::confirm(row.kind);

    EXPECT_EQ(result.kind, row.kind);
    EXPECT_EQ(result.outcome, row.outcome);
    EXPECT_EQ(Counts::of(*Userdata::sharedUserdata()), expected);
    EXPECT_EQ(host.dataPoints(), row.dataPoints);
    restartGame();
    // Asks for the save again instead of using u, which was taken before the restart.
    EXPECT_EQ(Counts::of(*Userdata::sharedUserdata()), expected) << "as stored";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PackGrantTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<GrantCase>& info) {
                             // Spaces and punctuation are not allowed in a test name, so "add time
                             // in level set 2" becomes add_time_in_level_set_2. Rows must still
                             // differ after this, because GoogleTest refuses duplicate names.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // std::isalnum is undefined for negative values, which a plain
                                 // char can have; the cast rules them out.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// For tests that need the game's store but neither the table nor the recorder.
class PackUnlockTest : public GameStoreTest {};

// The set of mode 1 ends at level 50 and that of mode 2 at 100. From 45 only five levels open,
// from 10 the full ten, and from 50 none.
TEST_F(PackUnlockTest, OpensTheNextTenLevelsUpToTheEndOfTheSet) {
    struct Case {
        int mode, last;
        std::vector<int> opened;
        int lastAfter;
    };
    const Case rows[] = {
        {1, 45, {46, 47, 48, 49, 50}, 50},
        {1, 10, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 20},
        {2, 95, {96, 97, 98, 99, 100}, 100},
        {1, 50, {}, 50},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.last);
        Userdata::sharedUserdata()->levelMode = row.mode;
        DataInit* data = DataInit::sharedData();
        // Each mode keeps its own last level, so the row's start goes into the one that confirm()
        // will move.
        if (row.mode == 1) {
            data->setLastLevel(row.last);
        } else {
            data->setLastUpLevel(row.last);
        }
        EXPECT_EQ(PackGrant::confirm(PackKinds::UNLOCK).openedLevels, row.opened);
        for (int level : row.opened) {
            // A star value of 0 marks an opened level, against 5 for one that is still locked.
            EXPECT_EQ(data->getUpLevelStar(level), 0) << level;
        }
        EXPECT_EQ(row.mode == 1 ? data->getLastLevel() : data->getLastUpLevel(), row.lastAfter);
        // Of these rows only this one ends inside its set, so it alone has a following level that
        // must stay locked.
        if (row.lastAfter == 20) {
            EXPECT_EQ(data->getUpLevelStar(21), 5) << "the eleventh stays locked";
        }
        // Drops the levels this row opened, so the next row starts from its own last level. data
        // is fetched again at the top of each pass.
        DataInit::reset();
    }
}

// The guide is switched on first, so the false can only come from declining. Confirming then finds
// it off and has to turn it on.
TEST_F(PackUnlockTest, DecliningTheGuideOfferTurnsTheGuideOff) {
    DataInit::sharedData()->updateGuide(true);
    PackGrant::decline(PackKinds::GUIDE_OFFER);
    EXPECT_FALSE(DataInit::sharedData()->getIsGuide());
    PackGrant::confirm(PackKinds::GUIDE_OFFER);
    EXPECT_TRUE(DataInit::sharedData()->getIsGuide());
}

// Every pack whose contents are goods grants exactly the goods its pop-up shows.
TEST_F(PackUnlockTest, GrantsWhatThePopUpShows) {
    // Left out are kinds whose effect is not a plain gain in goods, such as 3, which takes a time
    // item away, 14, which grants days, and 31, which quits.
    const std::vector<int> goods = {1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 18};
    for (int kind : goods) {
        SCOPED_TRACE(kind);
        // Offered in battle, kind 2 would leave the stone count unchanged; from the result screen
        // the stone stays and can be compared with the picture.
        DataInit::sharedData()->setOfferOrigin(OFFER_FROM_RESULT);
        Userdata* u = Userdata::sharedUserdata();
        // The save is not reset between kinds, so the grants pile up and each pass needs its own
        // snapshot to start from.
        Counts expected = Counts::of(*u);
        for (const PackEntry& entry : PackKinds::find(kind)->entries) {
            const std::string picture = entry.picture;
            // Points at the count that the picture stands for, so one addition below serves them
            // all. A picture missing from this chain ends the test at the ASSERT, so a pack with
            // new goods needs a line here.
            int* field = picture == "str_money.png"   ? &expected.money
                         : picture == "prop9.png"     ? &expected.prop9
                         : picture == "prop5.png"     ? &expected.prop5
                         : picture == "prop8.png"     ? &expected.prop8
                         : picture == "prop_hp.png"   ? &expected.propHp
                         : picture == "str_chip1.png" ? &expected.chip1
                         : picture == "str_chip2.png" ? &expected.chip2
                                                      : nullptr;
            ASSERT_NE(field, nullptr) << picture;
            *field += entry.count;
        }
        PackGrant::confirm(kind);
        Counts granted = Counts::of(*u);
        // Benefits and flags are not goods on the panel.
        granted.days3 = expected.days3;
        // Of the kinds listed, 8 sets days3 to 15 and 1 sets praise. Copying just these two keeps
        // the comparison strict for all other counts.
        granted.praise = expected.praise;
        EXPECT_EQ(granted, expected);
    }
}
