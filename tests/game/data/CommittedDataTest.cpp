// Checks the data files the game ships with, read through the game's own loader.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "game/data/FieldTables.h"
#include "game/data/ReadJson.h"
#include "game/player/Userdata.h"
#include "game/units/DefensiveType.h"
#include "game/support/GameStoreTest.h"

namespace {

constexpr int LEVELS = 100;

class CommittedDataTest : public GameStoreTest {
  protected:
    void SetUp() override {
        GameStoreTest::SetUp();
        useResources(resourcesRoot());
    }
};

const PointTable& tableOf(int type) {
    static const PointTable* const tables[] = {&FRAISE_POSITIONS_1, &FRAISE_POSITIONS_2, &FRAISE_POSITIONS_3};
    return *tables[type - 1];
}

bool involvesObstacles(int task) {
    return task >= 1 && task <= 3;
}

TEST_F(CommittedDataTest, EveryLevelSpawnsKnownEnemiesInAscendingWaves) {
    for (int level = 1; level <= LEVELS; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        const ke::Vector<LevelInfo*> rows = ReadJson::parseLevelInfo(level);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front()->getPC(), 1);
        int wave = 1;
        for (const LevelInfo* row : rows) {
            EXPECT_GE(row->getEnemyType(), 1);
            EXPECT_LE(row->getEnemyType(), ENEMY_TYPES);
            EXPECT_GE(row->getEnemyLevel(), 1);
            EXPECT_LE(row->getEnemyLevel(), ENEMY_LEVELS);
            // Waves follow on without gaps, so the last row's wave is the number of waves.
            EXPECT_TRUE(row->getPC() == wave || row->getPC() == wave + 1) << "wave " << row->getPC();
            wave = row->getPC();
        }
    }
}

TEST_F(CommittedDataTest, LevelOneReachesAWaveBigEnoughForTheBombTutorial) {
    // The bomb step waits for wave 6 with more than six enemies alive.
    constexpr int bombWave = 6;
    int inBombWave = 0;
    for (const LevelInfo* row : ReadJson::parseLevelInfo(1))
        if (row->getPC() == bombWave) ++inBombWave;
    EXPECT_GE(inBombWave, 7);
}

TEST_F(CommittedDataTest, EveryEnemyEntryIsCompleteAndStrikesWithASpread) {
    for (int type = 1; type <= ENEMY_TYPES; ++type) {
        const EnemyLevels slots = ReadJson::parseEnemyInfo(type);
        for (int slot = 0; slot < ENEMY_LEVELS; ++slot) {
            SCOPED_TRACE(::testing::Message() << "type " << type << " level " << slot + 1);
            EXPECT_EQ(slots[slot].type, type);  // zero when the entry was skipped
            EXPECT_EQ(slots[slot].Level, slot + 1);
            EXPECT_GE(slots[slot].DiffATK, 1);
            EXPECT_GT(slots[slot].HP, 0);
            EXPECT_GT(slots[slot].MoveSpeed, 0.0);
        }
    }
}

TEST_F(CommittedDataTest, EveryLevelHasASettingWhoseEnergyThePlayerSaveReaches) {
    const ke::Vector<LevelSetting*> settings = ReadJson::parseSettingInfo();
    ASSERT_FALSE(settings.empty());
    // The tutorial builds wood, fire and ice on level 1.
    EXPECT_EQ(settings.front()->getLevel(), 1);
    EXPECT_TRUE(settings.front()->getIsWood() && settings.front()->getIsFire() &&
                settings.front()->getIsIce());
    std::set<int> levels;
    for (const LevelSetting* setting : settings) {
        levels.insert(setting->getLevel());
        for (int cell : {setting->getWoodLocation(), setting->getFireLocation(), setting->getIceLocation()})
            EXPECT_LE(cell, LATTICE_POSITIONS.size()) << "level " << setting->getLevel();
    }
    for (int level = 1; level <= LEVELS; ++level) EXPECT_TRUE(levels.count(level)) << "level " << level;

    // The save copies the energies only while the levels follow on, so a gap would starve later levels.
    Userdata* save = Userdata::sharedUserdata();
    for (int level = 1; level <= LEVELS; ++level)
        EXPECT_GT(save->levelEnergy[level], 0.0f) << "level " << level;
}

TEST_F(CommittedDataTest, EveryLevelHasThreeTasksAndTheirTexts) {
    for (int level = 1; level <= LEVELS; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        // parseTask falls back to 1 without an entry; a third task of 1 would be out of its range.
        const int third = ReadJson::parseTask(level, 3);
        EXPECT_GE(third, 17);
        EXPECT_LE(third, 19);
        EXPECT_FALSE(ReadJson::parseStr(third + 40).empty());
        for (int which : {1, 2}) {
            const int task = ReadJson::parseTask(level, which);
            EXPECT_GE(task, 1);
            EXPECT_LE(task, 16);
            EXPECT_FALSE(ReadJson::parseStr(task + 27).empty());
        }
    }
}

TEST_F(CommittedDataTest, ObstaclesStandInsideTheirTables) {
    for (int set = 1; set <= 3; ++set) {
        for (const FraiseInfo* obstacle : ReadJson::parseFraiseInfo(set)) {
            SCOPED_TRACE(::testing::Message() << "set " << set << " level " << obstacle->getLevel());
            EXPECT_GE(obstacle->getLevel(), 1);
            EXPECT_LE(obstacle->getLevel(), LEVELS);
            ASSERT_GE(obstacle->getType(), 1);
            ASSERT_LE(obstacle->getType(), 3);
            EXPECT_TRUE(tableOf(obstacle->getType()).contains(obstacle->getLocation()))
                << "location " << obstacle->getLocation();
        }
    }
}

TEST_F(CommittedDataTest, LevelsWithObstacleTasksHaveObstaclesInEverySet) {
    std::set<int> levelsWithObstacles[3];
    for (int set = 1; set <= 3; ++set)
        for (const FraiseInfo* obstacle : ReadJson::parseFraiseInfo(set))
            levelsWithObstacles[set - 1].insert(obstacle->getLevel());
    for (int set = 0; set < 3; ++set) EXPECT_FALSE(levelsWithObstacles[set].count(1)) << "set " << set + 1;

    for (int level = 1; level <= LEVELS; ++level) {
        if (!involvesObstacles(ReadJson::parseTask(level, 1)) &&
            !involvesObstacles(ReadJson::parseTask(level, 2)))
            continue;
        for (int set = 0; set < 3; ++set)
            EXPECT_TRUE(levelsWithObstacles[set].count(level)) << "level " << level << " set " << set + 1;
    }
}

TEST_F(CommittedDataTest, NoLevelAsksForTwoTasksThatOneWinCannotFulfil) {
    // Building one bar of an element against winning with none of it standing; winning with neither
    // fire nor ice, or neither wood nor fire, where wood or ice alone cannot kill.
    const std::set<std::set<int>> contradictions = {{4, 12}, {5, 10}, {11, 12}, {10, 11}};
    std::set<int> levelsWithPrebuiltFire;
    std::map<int, std::set<DEFENSIVE_TYPE>> elements;
    for (const LevelSetting* setting : ReadJson::parseSettingInfo()) {
        if (setting->getFireLocation() > 0) levelsWithPrebuiltFire.insert(setting->getLevel());
        if (elements.count(setting->getLevel())) continue;
        std::set<DEFENSIVE_TYPE>& allowed = elements[setting->getLevel()];
        if (setting->getIsWood()) allowed.insert(DEFENSIVE_TYPE_WOOD);
        if (setting->getIsFire()) allowed.insert(DEFENSIVE_TYPE_FIRE);
        if (setting->getIsIce()) allowed.insert(DEFENSIVE_TYPE_ICE);
    }
    // Winning with no wood, fire or ice (10, 11, 12) while joining bars (13, 14) needs two other elements:
    // every bar placed counts, also one that blew up in a blast.
    const std::map<int, DEFENSIVE_TYPE> spared = {
        {10, DEFENSIVE_TYPE_WOOD}, {11, DEFENSIVE_TYPE_FIRE}, {12, DEFENSIVE_TYPE_ICE}};
    for (int level = 1; level <= LEVELS; ++level) {
        const int first = ReadJson::parseTask(level, 1);
        const int second = ReadJson::parseTask(level, 2);
        EXPECT_FALSE(contradictions.count({first, second})) << "level " << level;
        // Only fire breaks obstacles, so winning without fire needs a fire bar the level starts with.
        const bool noFireWithObstacles = (first == 11 && involvesObstacles(second)) ||
                                         (second == 11 && involvesObstacles(first));
        if (noFireWithObstacles) {
            EXPECT_TRUE(levelsWithPrebuiltFire.count(level)) << "level " << level;
        }
        for (const auto& [spare, element] : spared) {
            const bool joins = first == 13 || first == 14 || second == 13 || second == 14;
            if (!joins || (first != spare && second != spare)) continue;
            std::set<DEFENSIVE_TYPE> others = elements[level];
            others.erase(element);
            EXPECT_GE(others.size(), 2u) << "level " << level;
        }
    }
}

TEST_F(CommittedDataTest, GradeFilesHoldTwentyOneGradesInOrder) {
    const ke::Vector<CrystalInfo*> crystal = ReadJson::parseCrystalInfo();
    const ke::Vector<EnergyInfo*> energy = ReadJson::parseEnergyInfo();
    ASSERT_EQ(crystal.size(), 21u);
    ASSERT_EQ(energy.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(crystal.at(i)->getGrade(), i + 1);
        EXPECT_EQ(energy.at(i)->getGrade(), i + 1);
    }
    EXPECT_EQ(ReadJson::parseSuggestLv().size(), static_cast<size_t>(LEVELS));
}

TEST_F(CommittedDataTest, TutorialTextsExist) {
    for (int num = 1; num <= 67; ++num) EXPECT_FALSE(ReadJson::parseStr(num).empty()) << "text " << num;
}

}  // namespace
