// kelvane plays harder levels than the first with checked-in scripts at double speed: level 19
// (sand, obstacles, no ice) by touches, with fire joined to a wall twice through its operate panel,
// upgrades and a bomb; level 13 (fire and ice only, obstacles) by keys alone, with ice joined to a
// fire bar from its panel, an upgrade and a bomb by digit. Each dump shows the level won with those
// combinations, upgrades and bombs counted. The scripts play a fixed build, not a balanced one, so
// they play three grades above the ones the game suggests for those levels.
#include <gtest/gtest.h>

#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

namespace {

struct HardWin {
    const char* script;
    int level;
    int seed;
    int twoCount;
    int bombsLeft;
    int crystalGrade;
    int energyGrade;
};


class BattleHardWin : public testing::TestWithParam<HardWin> {};

}  // namespace

TEST_P(BattleHardWin, IsWonWithCombinationsUpgradesAndABomb) {
    const HardWin& c = GetParam();
    ke::test::ScratchDataDir data;
    kelvane::test::seedGrades(c.crystalGrade, c.energyGrade);
    kelvane::test::seedReturningPlayer();
    const std::string dump = data.path() + "/state.json";
    const std::string script = std::string(KE_TEST_DIR) + "/fixtures/game/scripts/" + c.script;
    const auto run = kelvane::test::runKelvane(
        "--headless --fixed-step --start battle:" + std::to_string(c.level) + " --seed " +
        std::to_string(c.seed) + " --script " + script + " --dump-state " + dump);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto state = kelvane::test::readDump(dump);
    ASSERT_TRUE(state.is_object()) << run.output;
    EXPECT_EQ(state["level"], c.level);
    EXPECT_EQ(state["isLevelWon"], true) << state.dump();
    EXPECT_EQ(state["awaiting"], "result:0") << state.dump();
    EXPECT_GT(state["crystalHp"].get<int>(), 0) << state.dump();
    EXPECT_EQ(state["twoCount"], c.twoCount) << state.dump();
    EXPECT_GE(state["upgradeCount"].get<int>(), 1) << state.dump();
    EXPECT_EQ(state["save"]["props"][4], c.bombsLeft) << state.dump();
}

INSTANTIATE_TEST_SUITE_P(Scripts, BattleHardWin,
                         testing::Values(HardWin{"battle19_combinations.txt", 19, 4, 2, 2, 9, 9},
                                         HardWin{"battle13_keys.txt", 13, 6, 1, 2, 8, 8}));
