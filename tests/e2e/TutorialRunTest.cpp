// kelvane on a fresh save starts level 1 by name: the tutorial lays its steps over the battle and a
// player with nothing but the remote builds the wood and fire bars and upgrades the fire bar.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "KelvaneRun.h"
#include "engine/support/ScratchDataDir.h"

TEST(TutorialRun, ANewPlayerBuildsAndUpgradesTheFirstBarsWithTheRemote) {
    ke::test::ScratchDataDir data;
    std::ifstream in(std::string(KE_TEST_DIR) + "/fixtures/game/scripts/tutorial_first_steps.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string shot = data.file("wood_item.png");
    const std::string dump = data.file("steps.json");
    script.replace(script.find("TUTORIAL_SHOT"), 13, shot);
    script.replace(script.find("TUTORIAL_DUMP"), 13, dump);
    const std::string scriptFile = data.file("script.txt");
    std::ofstream(scriptFile) << script;

    const auto run = kelvane::test::runKelvane(
        "--headless --fixed-step --start battle:1 --seed 7 --frames 900 --script " + scriptFile);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto state = kelvane::test::readDump(dump);
    ASSERT_TRUE(state.is_object()) << run.output;
    EXPECT_EQ(state["scene"], "GameScene");
    EXPECT_EQ(state["defensiveCount"], 2) << state.dump();
    EXPECT_EQ(state["woodCount"], 1);
    EXPECT_EQ(state["fireCount"], 1);
    EXPECT_EQ(state["upgradeCount"], 1);
    EXPECT_EQ(state["isEnemyPaused"], false) << "the upgrade's step hands the battle back";
    EXPECT_TRUE(std::ifstream(shot).good());
}
