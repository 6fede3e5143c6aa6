/*
 * Feeds small fixture files, many of them deliberately flawed, through the ReadJson functions and
 * fixes what comes out. A record with a missing or mistyped number is dropped whole, and an
 * unreadable file gives an empty or zeroed result instead of an error. Enemy entries keep their
 * file position as slot, so a dropped one leaves a zeroed gap, whereas the list results close up.
 * Text and task lookups take the first match and fall back to an empty string and to 1.
 */
#include "game/data/ReadJson.h"

#include <gtest/gtest.h>

#include "game/support/GameStoreTest.h"

namespace {

class ReadJsonTest : public GameStoreTest {};

TEST_F(ReadJsonTest, EnemySlotsFollowFilePositionAndSkipIncompleteEntries) {
    const EnemyLevels slots = ReadJson::parseEnemyInfo(1);
    EXPECT_EQ(slots[0].type, 1);
    EXPECT_EQ(slots[0].Level, 1);
    EXPECT_EQ(slots[0].MinATK, 10);
    EXPECT_EQ(slots[0].MaxATK, 14);
    // Matches the number of different strikes from 10 to 14, both ends included: 14 - 10 + 1 = 5.
    EXPECT_EQ(slots[0].DiffATK, 5);
    EXPECT_EQ(slots[0].HP, 100);
    EXPECT_EQ(slots[0].IAS, 1);
    EXPECT_EQ(slots[0].Range, 1);
    EXPECT_DOUBLE_EQ(slots[0].Defense, 0.5);
    EXPECT_DOUBLE_EQ(slots[0].MoveSpeed, 0.4);
    EXPECT_DOUBLE_EQ(slots[1].Defense, 1.0);  // a whole number is a fine decimal

    struct Case {
        int slot;
        int level;  // 0: the slot stays all zero
        const char* why;
    };
    // Slots count from 0, so slot 2 is the third entry. Its loss does not move the fourth, which
    // stays in slot 3. Integer fields refuse a decimal, although decimal fields accept a whole
    // number.
    const Case cases[] = {
        {2, 0, "third entry lacks Range"},        {3, 4, "unknown keys are ignored"},
        {4, 0, "MinATK written as a decimal"},    {5, 0, "MoveSpeed written as a string"},
        {6, 7, "DiffATK 0 is kept as it stands"}, {7, 0, "no eighth entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(slots[c.slot].Level, c.level);
        EXPECT_EQ(slots[c.slot].type, c.level ? 1 : 0);
        if (c.level == 0) {
            EXPECT_EQ(slots[c.slot].HP, 0);
        }
    }
    EXPECT_EQ(slots[6].DiffATK, 0);
}

// The slot says nothing about the level here: slot 0 holds level 3. Code that looks for level n in
// slot n - 1 depends on the file being sorted and complete.
TEST_F(ReadJsonTest, EnemyLevelsListedOutOfOrderKeepFileOrder) {
    const EnemyLevels slots = ReadJson::parseEnemyInfo(2);
    EXPECT_EQ(slots[0].Level, 3);
    EXPECT_EQ(slots[1].Level, 1);
    EXPECT_EQ(slots[2].Level, 0);  // a bare number in the array is no entry
    EXPECT_EQ(slots[3].Level, 2);
    EXPECT_EQ(slots[3].type, 2);
}

TEST_F(ReadJsonTest, EnemyFileWithMoreThanTenEntriesFillsTenSlots) {
    // The result has a fixed size, so entries after the tenth must be ignored and not written past
    // its end.
    const EnemyLevels slots = ReadJson::parseEnemyInfo(3);
    for (int i = 0; i < ENEMY_LEVELS; ++i) EXPECT_EQ(slots[i].Level, i + 1);
}

TEST_F(ReadJsonTest, UnreadableEnemyFilesGiveTenZeroSlots) {
    struct Case {
        int type;
        const char* why;
    };
    // All these causes look the same to the caller, who can recognise an unfilled slot by its type
    // of 0.
    const Case cases[] = {{4, "top level is an object"},
                          {5, "file missing"},
                          {6, "parse error"},
                          {0, "type below range"},
                          {7, "type above range"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const EnemyInfo& slot : ReadJson::parseEnemyInfo(c.type)) {
            EXPECT_EQ(slot.type, 0);
            EXPECT_EQ(slot.MinATK, 0);
            EXPECT_EQ(slot.DiffATK, 0);
        }
    }
}

TEST_F(ReadJsonTest, ZeroDiffAtkStrikesWithoutDividingByZero) {
    struct Case {
        int minAtk, diffAtk;
        long random;
        int ability;
        int wall, crystal;
    };
    // The strike is MinATK plus random modulo DiffATK: 10 + 9 % 5 = 14. The wall takes 30 more for
    // ability 2 and 80 more for ability 3, hence 44, while the crystal takes the bare 14. With
    // DiffATK 0 or below the modulo is skipped and the strike is MinATK; 7 % -3 would otherwise
    // add 1.
    const Case cases[] = {
        {10, 5, 0, 2, 40, 10}, {10, 5, 4, 2, 44, 14},     {10, 5, 9, 2, 44, 14},  {10, 5, 7, 1, 12, 12},
        {10, 5, 3, 3, 93, 13}, {10, 0, 12345, 2, 40, 10}, {10, -3, 7, 1, 10, 10}, {0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EnemyInfo info;
        info.MinATK = c.minAtk;
        info.DiffATK = c.diffAtk;
        SCOPED_TRACE(::testing::Message() << "DiffATK " << c.diffAtk << " random " << c.random);
        EXPECT_EQ(info.wallHitDamage(c.random, c.ability), c.wall);
        EXPECT_EQ(info.crystalHitDamage(c.random), c.crystal);
    }
}

TEST_F(ReadJsonTest, LevelRowsInFileOrderAndWaveCountFromLastRow) {
    const ke::Vector<LevelInfo*> rows = ReadJson::parseLevelInfo(1);
    ASSERT_EQ(rows.size(), 4u);  // the row without EnemyAbility is skipped
    EXPECT_EQ(rows.at(2)->getEnemyType(), 4);
    EXPECT_EQ(rows.at(2)->getEnemyAbility(), 2);
    EXPECT_EQ(rows.at(3)->getEnemyLevel(), 10);
    EXPECT_EQ(rows.at(0)->getReferenceCount(), 1u);  // the list is the only owner

    struct Case {
        int level;
        int rows;
        int waves;  // the last row's PC
    };
    // Several rows can share a wave, so the row count is no substitute for the last PC: level 1
    // has 4 rows but 3 waves.
    const Case cases[] = {{1, 4, 3}, {2, 3, 2}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {99, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const ke::Vector<LevelInfo*> level = ReadJson::parseLevelInfo(c.level);
        ASSERT_EQ(static_cast<int>(level.size()), c.rows);
        // back() needs a row, and levels without usable data give an empty list.
        if (c.rows) {
            EXPECT_EQ(level.back()->getPC(), c.waves);
        }
    }
}

TEST_F(ReadJsonTest, ObstacleLayoutsSkipIncompleteRecords) {
    const ke::Vector<FraiseInfo*> set1 = ReadJson::parseFraiseInfo(1);
    ASSERT_EQ(set1.size(), 3u);
    EXPECT_EQ(set1.at(1)->getType(), 2);
    EXPECT_EQ(set1.at(1)->getLocation(), 30);
    EXPECT_EQ(set1.at(2)->getLevel(), 3);
    // A set number without a layout gives an empty list, not an error.
    EXPECT_EQ(ReadJson::parseFraiseInfo(4).size(), 0u);
}

// A flag of the wrong type reads as false and the row stays, but a row that lacks the flag
// altogether is dropped.
TEST_F(ReadJsonTest, SettingsCountOnlyTheLiteralTrue) {
    const ke::Vector<LevelSetting*> settings = ReadJson::parseSettingInfo();
    ASSERT_EQ(settings.size(), 5u);  // level 4 lacks IsIce
    const LevelSetting* first = settings.at(0);
    EXPECT_TRUE(first->getIsWood());
    EXPECT_FALSE(first->getIsFire());  // "IsFire": 1
    EXPECT_TRUE(first->getIsIce());
    EXPECT_FLOAT_EQ(first->getEnergy(), 0.5f);
    EXPECT_EQ(first->getFireLocation(), -1);
    EXPECT_FALSE(settings.at(1)->getIsIce());  // "IsIce": "yes"
    EXPECT_FLOAT_EQ(settings.at(1)->getEnergy(), 1.0f);
    EXPECT_EQ(settings.at(2)->getWoodLocation(), 7);
    EXPECT_EQ(settings.at(2)->getFireLocation(), 12);
    EXPECT_EQ(settings.at(4)->getLevel(), 5);
}

TEST_F(ReadJsonTest, GradeAndSuggestionFiles) {
    const ke::Vector<CrystalInfo*> crystal = ReadJson::parseCrystalInfo();
    ASSERT_EQ(crystal.size(), 3u);
    // Grade n sits at index n - 1 as long as no earlier record was dropped.
    EXPECT_EQ(crystal.at(1)->getGrade(), 2);
    EXPECT_EQ(crystal.at(1)->getAttack(), 12);
    EXPECT_FLOAT_EQ(crystal.at(1)->getAttackSpeed(), 1.4f);
    EXPECT_EQ(crystal.at(1)->getHp(), 1100);
    EXPECT_EQ(crystal.at(1)->getChip(), 3);
    EXPECT_EQ(crystal.at(1)->getMoney(), 200);

    const ke::Vector<EnergyInfo*> energy = ReadJson::parseEnergyInfo();
    ASSERT_EQ(energy.size(), 2u);  // "Energy": 140.5 is no int
    EXPECT_EQ(energy.at(1)->getEnergy(), 120);
    EXPECT_EQ(energy.at(1)->getMoney(), 250);

    // The record without obj2_lv is skipped, so level 3's suggestion moves to position 2.
    const ke::Vector<SuggestLv*> suggested = ReadJson::parseSuggestLv();
    ASSERT_EQ(suggested.size(), 3u);
    EXPECT_EQ(suggested.at(1)->getObj1_lv(), 3);
    EXPECT_EQ(suggested.at(1)->getObj2_lv(), 4);
}

TEST_F(ReadJsonTest, ParseStrTakesTheFirstMatchingText) {
    struct Case {
        int num;
        const char* text;
    };
    // A text that is not a string and a number without an entry both give an empty string, so
    // callers cannot tell them apart.
    const Case cases[] = {
        {1, "Drag the wood bar onto the field."},
        {2, ""},  // its only text is a number
        {28, "Win the level."},
        {99, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadJson::parseStr(c.num), c.text) << c.num;
}

TEST_F(ReadJsonTest, ParseTaskFallsBackToOne) {
    struct Case {
        int level, which, task;
        const char* why;
    };
    // Task1 and Task2 are required for an entry to count, while Task3 may be absent. The fallback
    // 1 is also a valid task number, so the result alone does not show whether an entry was found.
    const Case cases[] = {
        {1, 1, 2, "first task"},
        {1, 2, 5, "second task"},
        {1, 3, 17, "third task of the first matching entry"},
        {1, 4, 1, "which beyond 3"},
        {1, 0, 1, "which below 1"},
        {2, 2, 6, "entry without Task3 still answers the first two"},
        {2, 3, 1, "entry without Task3"},
        {3, 1, 1, "entry lacking Task2 is skipped"},
        {50, 1, 1, "level without an entry"},
        {50, 3, 1, "level without an entry"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadJson::parseTask(c.level, c.which), c.task) << c.why;
}

TEST_F(ReadJsonTest, MissingFilesGiveEmptyResults) {
    // Points the loader at a folder without the files, so each call below has to produce its
    // fallback from a failed read.
    useResources(fixtureRoot() + "/nowhere");
    EXPECT_TRUE(ReadJson::parseSettingInfo().empty());
    EXPECT_TRUE(ReadJson::parseCrystalInfo().empty());
    EXPECT_TRUE(ReadJson::parseSuggestLv().empty());
    EXPECT_EQ(ReadJson::parseStr(1), "");
    EXPECT_EQ(ReadJson::parseTask(1, 1), 1);
}

}  // namespace
