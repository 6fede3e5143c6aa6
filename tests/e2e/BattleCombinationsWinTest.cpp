// kelvane plays level 19 — sand, obstacles, no ice — with a checked-in script of touches at double
// speed: fire rows, wood walls, fire joined to a wall through its operate panel twice, upgrades and a
// bomb. The dump shows the level won with both blasts, the upgrades and the bomb counted.
#include <gtest/gtest.h>

#include <string>

#include "KelvaneRun.h"
#include "engine/support/ScratchDataDir.h"

TEST(BattleEndToEnd, LevelNineteenIsWonWithBlastsUpgradesAndABomb) {
    ke::test::ScratchDataDir data;
    const std::string dump = data.path() + "/state.json";
    const std::string script = std::string(KE_TEST_DIR) + "/fixtures/game/scripts/battle19_combinations.txt";
    const auto run = kelvane::test::runKelvane(
        "--headless --fixed-step --start battle:19 --seed 4 --script " + script + " --dump-state " + dump);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto state = kelvane::test::readDump(dump);
    ASSERT_TRUE(state.is_object()) << run.output;
    EXPECT_EQ(state["level"], 19);
    EXPECT_EQ(state["isLevelWon"], true) << state.dump();
    EXPECT_EQ(state["awaiting"], "result:0") << state.dump();
    EXPECT_GT(state["crystalHp"].get<int>(), 0) << state.dump();
    EXPECT_EQ(state["twoCount"], 2) << state.dump();
    EXPECT_EQ(state["iceCount"], 0) << state.dump();
    EXPECT_GE(state["upgradeCount"].get<int>(), 2) << state.dump();
    EXPECT_EQ(state["save"]["props"][4], 2) << state.dump();
}
