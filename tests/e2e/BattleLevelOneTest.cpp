// kelvane starts level 1 by name, plays 20000 fixed frames with seed 7 untouched, and dumps the
// battle when it ends: the level is won, or lost to the clock or the crystal and waiting at the
// defeat offer — never a crash.
#include <gtest/gtest.h>

#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

TEST(BattleEndToEnd, LevelOneRunsToAnOutcomeAndSaysWhich) {
    ke::test::ScratchDataDir data;
    kelvane::test::seedReturningPlayer();
    const std::string dump = data.path() + "/state.json";
    const auto run = kelvane::test::runKelvane(
        "--headless --fixed-step --start battle:1 --frames 20000 --seed 7 --dump-state " + dump);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto state = kelvane::test::readDump(dump);
    ASSERT_TRUE(state.is_object()) << run.output;
    EXPECT_EQ(state["scene"], "GameScene");
    EXPECT_EQ(state["level"], 1);
    const bool won = state["isLevelWon"] == true && state["awaiting"] == "result:0";
    const bool lost = state["isLevelWon"] == false && state["awaiting"] == "pack:2";
    EXPECT_TRUE(won || lost) << state.dump();
}
