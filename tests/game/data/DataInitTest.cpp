/*
 * Pins down how the DataInit registry starts up, what it keeps in the key store and how it answers
 * lookups by level, type and position. The tests work on one shared instance and one shared store:
 * data() builds the registry, the update methods write through to the store, and DataInit::reset()
 * followed by data() plays a second start of the game. Several checks therefore plant or delete
 * keys directly and then ask the registry.
 */
#include "game/data/DataInit.h"

#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "game/data/FieldTables.h"
#include "game/support/GameStoreTest.h"

namespace {

class DataInitTest : public GameStoreTest {
  protected:
    // Fetches the instance on each call instead of keeping a pointer, so that after
    // DataInit::reset() a test talks to the newly built registry.
    DataInit* data() { return DataInit::sharedData(); }
    ke::UserDefault* store() { return ke::UserDefault::getInstance(); }
};

TEST_F(DataInitTest, FirstRunTurnsEverythingOnAndStoresOnlyTheBeginnerFlag) {
    // The registry has to exist before the flag is read, because building it is what stores
    // is_beginner as false. The default of true below makes an absent key fail the check.
    DataInit* registry = data();
    EXPECT_FALSE(store()->getBoolForKey("is_beginner", true));
    EXPECT_TRUE(registry->getIsSoundEffect());
    EXPECT_TRUE(registry->getIsSoundBackground());
    EXPECT_TRUE(registry->getIsGuide());
    EXPECT_TRUE(registry->getIsGuideEnterSelect());
    EXPECT_TRUE(registry->getIsGuideStartgame());
    EXPECT_TRUE(registry->getIsGuideBomb());
    EXPECT_TRUE(registry->getIsGuideTask());
    EXPECT_TRUE(registry->getIsGuideGate());
    EXPECT_TRUE(registry->getIsGuideYaoshui());
    EXPECT_EQ(registry->getLastLevel(), 1);
    EXPECT_EQ(registry->getLastUpLevel(), 51);
    EXPECT_FALSE(registry->getIsShowTimePop());
    EXPECT_EQ(registry->getGameLevel(), 1);
    EXPECT_EQ(registry->getGuideStep(), GUIDE_BEGIN);
    EXPECT_EQ(registry->getOfferOrigin(), OFFER_NONE);
    EXPECT_EQ(registry->getCurrentDefensive(), nullptr);
    for (const char* key : {"isguide", "sound_effect", "lastlevel", "lastuplevel", "isShowTimePop"})
        EXPECT_FALSE(stored(key)) << key;
}

TEST_F(DataInitTest, SecondRunReadsTheStoreAndSwitchesTheBattleTutorialOff) {
    // Stores the guide as on, so the false found after the restart can come only from the second
    // start-up itself, which overrides the stored value and writes the change back.
    data()->updateGuide(true);
    data()->updateGuideBomb(false);
    data()->updateSoundBackground(false);
    data()->updateIsShowTimePop(true);
    data()->updateLastLevel(12);
    data()->updateLastUpLevel(60);
    data()->setGameLevel(30);

    // The earlier data() calls have already cleared the beginner flag, so the registry built after
    // this takes the second-run path and reads its values from the store.
    DataInit::reset();
    DataInit* registry = data();
    EXPECT_FALSE(registry->getIsGuide());
    EXPECT_TRUE(stored("isguide"));
    EXPECT_FALSE(store()->getBoolForKey("isguide", true));
    EXPECT_FALSE(registry->getIsGuideBomb());
    EXPECT_TRUE(registry->getIsGuideTask());
    EXPECT_FALSE(registry->getIsSoundBackground());
    EXPECT_TRUE(registry->getIsSoundEffect());
    EXPECT_TRUE(registry->getIsShowTimePop());
    EXPECT_EQ(registry->getLastLevel(), 12);
    EXPECT_EQ(registry->getLastUpLevel(), 60);
    EXPECT_EQ(registry->getGameLevel(), 1);  // run-time only
}

TEST_F(DataInitTest, EveryStoringUpdateWritesItsKey) {
    using Update = void (DataInit::*)(bool);
    using Getter = bool (DataInit::*)() const;
    struct Case {
        Update update;
        Getter get;
        const char* key;
    };
    const Case cases[] = {
        {&DataInit::updateGuide, &DataInit::getIsGuide, "isguide"},
        {&DataInit::updateGuideEnterSelect, &DataInit::getIsGuideEnterSelect, "isguide_enter"},
        {&DataInit::updateGuideStartgame, &DataInit::getIsGuideStartgame, "isguide_startgame"},
        {&DataInit::updateGuideBomb, &DataInit::getIsGuideBomb, "isguide_bomb"},
        {&DataInit::updateGuideTask, &DataInit::getIsGuideTask, "isguide_task"},
        {&DataInit::updateGuideGate, &DataInit::getIsGuideGate, "isguide_gate"},
        {&DataInit::updateGuideYaoshui, &DataInit::getIsGuideYaoshui, "isguide_yaoshui"},
        {&DataInit::updateSoundEffect, &DataInit::getIsSoundEffect, "sound_effect"},
        {&DataInit::updateSoundBackground, &DataInit::getIsSoundBackground, "sound_background"},
        {&DataInit::updateIsShowTimePop, &DataInit::getIsShowTimePop, "isShowTimePop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Flipping the current value, whatever it is, guarantees a visible change. The store is
        // then read with the opposite value as default, so a key that was not written fails too.
        const bool flipped = !(data()->*c.get)();
        (data()->*c.update)(flipped);
        EXPECT_EQ((data()->*c.get)(), flipped);
        EXPECT_EQ(store()->getBoolForKey(c.key, !flipped), flipped);
    }
}

TEST_F(DataInitTest, LastLevelOnlyRisesWithinItsSet) {
    struct Case {
        int start;
        int level;
        int expected;
        bool stores;
    };
    // The new level is compared before it is capped at 50. From 12, an update to 60 is higher and
    // becomes 50; from 50, an update to 51 is still higher, so the key is written although the
    // value stays 50. An equal or lower level stores nothing.
    const Case firstSet[] = {
        {12, 60, 50, true}, {12, 0, 12, false}, {5, 3, 5, false},  {5, 5, 5, false},
        {5, 6, 6, true},    {5, 50, 50, true},  {5, -4, 5, false}, {50, 51, 50, true},
    };
    for (const Case& c : firstSet) {
        SCOPED_TRACE(::testing::Message() << "LastLevel " << c.start << " update " << c.level);
        // Clears what the previous case wrote. The plain setter on the next line changes memory
        // without storing, so a key found afterwards comes from the update.
        store()->deleteValueForKey("lastlevel");
        data()->setLastLevel(c.start);
        data()->updateLastLevel(c.level);
        EXPECT_EQ(data()->getLastLevel(), c.expected);
        EXPECT_EQ(stored("lastlevel"), c.stores);
        if (c.stores) {
            EXPECT_EQ(store()->getIntegerForKey("lastlevel"), c.expected);
        }
    }
    // The same rule with a cap of 100: 120 becomes 100, while 50, a level of the first set, cannot
    // pull 51 down.
    const Case secondSet[] = {
        {51, 40, 51, false}, {51, 50, 51, false},  {51, 120, 100, true}, {60, 55, 60, false},
        {60, 61, 61, true},  {60, 100, 100, true}, {60, 101, 100, true},
    };
    for (const Case& c : secondSet) {
        SCOPED_TRACE(::testing::Message() << "LastUpLevel " << c.start << " update " << c.level);
        store()->deleteValueForKey("lastuplevel");
        data()->setLastUpLevel(c.start);
        data()->updateLastUpLevel(c.level);
        EXPECT_EQ(data()->getLastUpLevel(), c.expected);
        EXPECT_EQ(stored("lastuplevel"), c.stores);
        if (c.stores) {
            EXPECT_EQ(store()->getIntegerForKey("lastuplevel"), c.expected);
        }
    }
}

TEST_F(DataInitTest, LevelResultsOnAFreshDeviceAndTheirUpdates) {
    // Without stored results the first level of each set, 1 and 51, reads 0 and the other levels
    // tried read 5.
    EXPECT_EQ(data()->getUpLevelStar(1), 0);
    EXPECT_EQ(data()->getUpLevelStar(51), 0);
    EXPECT_EQ(data()->getUpLevelStar(2), 5);
    EXPECT_EQ(data()->getUpLevelStar(100), 5);

    struct Case {
        int before;  // -1: key absent
        int value;
        int after;
    };
    // Stars rise but do not fall, except that 5 gives way to a lower result: stored 5 with update
    // 1 gives 1, while stored 4 with update 2 stays 4. An absent key counts as 5 for level 7, so
    // an update of 0 brings it to 0.
    const Case cases[] = {
        {-1, 0, 0}, {2, 0, 2}, {2, 3, 3}, {3, 3, 3}, {5, 1, 1}, {4, 2, 4}, {0, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.before << " update " << c.value);
        store()->deleteValueForKey("uplevel_star_7");
        // Written past the registry on purpose. The outcome still depends on this value, so the
        // update must look in the store and not in a copy made at start-up.
        if (c.before >= 0) store()->setIntegerForKey("uplevel_star_7", c.before);
        data()->updateUpLevelStar(7, c.value);
        EXPECT_EQ(data()->getUpLevelStar(7), c.after);
    }
}

TEST_F(DataInitTest, GameGroundBoundaries) {
    struct Case {
        int level;
        int ground;
    };
    // Both sets follow the same pattern, 50 levels apart: fifteen levels on ground 1, fifteen on
    // ground 3, twenty on ground 2. Levels outside 1 to 100 also get ground 2.
    const Case cases[] = {{0, 2},  {1, 1},  {15, 1}, {16, 3}, {30, 3}, {31, 2},  {50, 2},
                          {51, 1}, {65, 1}, {66, 3}, {80, 3}, {81, 2}, {100, 2}, {101, 2}};
    for (const Case& c : cases) {
        data()->setGameLevel(c.level);
        EXPECT_EQ(data()->getGameGround(), c.ground) << "level " << c.level;
    }
}

TEST_F(DataInitTest, ObstaclePositionsComeFromTheirTables) {
    struct Case {
        int type, location;
        float x, y;
    };
    // The type picks the table and the location counts from 1 within it. An unknown type (0 or 4)
    // or a location outside the table, such as 21 in type 1, gives the origin instead of failing.
    const Case cases[] = {
        {1, 1, -180, 145},  {1, 20, 180, -125}, {2, 1, -225, 190},  {2, 7, -225, 100},
        {2, 30, 225, -170}, {3, 6, -180, 100},  {3, 25, 180, -170}, {4, 1, 0, 0},
        {0, 3, 0, 0},       {1, 21, 0, 0},      {2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " location " << c.location);
        const ke::Vec2 p = data()->getFraisePosition(c.type, c.location);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
    EXPECT_FLOAT_EQ(LATTICE_POSITIONS[1].x, -180);
    EXPECT_FLOAT_EQ(LATTICE_POSITIONS[1].y, 235);
    // Position 6 opens the second row, 90 below the first. Position 30 ends the sixth row, at 235
    // - 5 * 90 = -215.
    EXPECT_FLOAT_EQ(LATTICE_POSITIONS[6].y, 145);
    EXPECT_FLOAT_EQ(LATTICE_POSITIONS[30].x, 180);
    EXPECT_FLOAT_EQ(LATTICE_POSITIONS[30].y, -215);
}

TEST_F(DataInitTest, EnemyColumnsSplitTheWindowIntoSixLanes) {
    ke::Director::getInstance()->reset();
    // Six lanes of 90 each, with the enemy in the middle: column c stands at 90 * c - 45, so
    // column 1 is at 45 and column 6 at 495.
    const float expected[] = {45, 135, 225, 315, 405, 495};
    for (int column = 1; column <= 6; ++column)
        EXPECT_FLOAT_EQ(data()->getEnemyPosX(column), expected[column - 1]) << "column " << column;
}

TEST_F(DataInitTest, ObstaclesComeFromOneRandomlyDrawnSet) {
    const ke::Vector<FraiseInfo*>* sets[] = {nullptr, nullptr, nullptr};
    // Named copies keep the lists alive for the whole test, since the sets array holds only their
    // addresses.
    const ke::Vector<FraiseInfo*> set1 = data()->getFraiseArray1();
    const ke::Vector<FraiseInfo*> set2 = data()->getFraiseArray2();
    const ke::Vector<FraiseInfo*> set3 = data()->getFraiseArray3();
    sets[0] = &set1;
    sets[1] = &set2;
    sets[2] = &set3;
    EXPECT_TRUE(data()->getFraiseArray4().empty());

    std::set<size_t> sizesSeen;
    for (long seed = 1; seed <= 12; ++seed) {
        // Seeding twice with the same value lets the test draw the number first and the registry
        // draw it again. This holds only while getLevelFraiseArrary takes its set from the first
        // lrand48() after seeding, modulo 3.
        srand48(seed);
        const long drawn = lrand48() % 3;
        srand48(seed);
        const ke::Vector<FraiseInfo*> obstacles = data()->getLevelFraiseArrary(2);
        ke::Vector<FraiseInfo*> expected;
        for (FraiseInfo* obstacle : *sets[drawn])
            if (obstacle->getLevel() == 2) expected.pushBack(obstacle);
        ASSERT_EQ(obstacles.size(), expected.size()) << "seed " << seed;
        // Compares pointers, so the level list must hand out the same objects as the full set, in
        // the same order, and not copies.
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(obstacles.at(i), expected.at(i));
        sizesSeen.insert(obstacles.size());
    }
    // Set 1 has two obstacles on level 2, set 2 one, set 3 none: every layout turned up.
    EXPECT_EQ(sizesSeen, (std::set<size_t>{0, 1, 2}));
}

TEST_F(DataInitTest, SettingsByLevel) {
    ASSERT_NE(data()->getSetting(2), nullptr);
    EXPECT_FLOAT_EQ(data()->getSetting(2)->getEnergy(), 1.0f);
    EXPECT_EQ(data()->getLevelSettingArray(2).size(), 2u);
    EXPECT_EQ(data()->getLevelSettingArray(2).at(1)->getWoodLocation(), 7);
    // A level without a usable row gives a null setting but an empty list, so callers of
    // getSetting have to check before they dereference.
    EXPECT_EQ(data()->getSetting(4), nullptr);
    EXPECT_TRUE(data()->getLevelSettingArray(4).empty());
    EXPECT_EQ(data()->getSettingArray().size(), 5u);
}

TEST_F(DataInitTest, EnemyTableHoldsEveryTypeByPosition) {
    const EnemyTable table = data()->getEnemyInfoArray();
    // The first index is the type minus one and the second the place in that type's file. Type 2
    // therefore starts with level 3, and type 4, whose file gives no entries, keeps zeros.
    EXPECT_EQ(table[0][0].MinATK, 10);
    EXPECT_EQ(table[1][0].Level, 3);
    EXPECT_EQ(table[2][9].Level, 10);
    EXPECT_EQ(table[3][0].type, 0);
}

}  // namespace
