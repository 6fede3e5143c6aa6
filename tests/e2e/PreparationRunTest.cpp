// kelvane opens the preparation pop-up of a level on its own stage, headless at a fixed step, and the
// remote reserves a prop from stock and starts the battle with it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "engine/support/ScratchDataDir.h"

namespace {

constexpr int OK = 164;
constexpr int UP = 28;
constexpr int DOWN = 29;

std::string key(float at, int code) {
    return std::to_string(at) + " key " + std::to_string(code) + "\n";
}

}  // namespace

TEST(PreparationRun, TheRemoteReservesABatteryAndStartsTheLevelWithIt) {
    ke::test::ScratchDataDir data;
    const std::string reserved = data.path() + "/reserved.json";
    const std::string end = data.path() + "/end.json";
    const std::string script = data.path() + "/prep.script";
    // From the confirm button: up to the gold row, up to the slots (the battery on the left), OK;
    // then down twice back to confirm, OK.
    std::ofstream(script) << key(0.6f, UP) << key(0.7f, UP) << key(0.8f, OK) << "1.3 dump " << reserved
                          << "\n"
                          << key(1.4f, DOWN) << key(1.5f, DOWN) << key(1.6f, OK);
    const auto run =
        kelvane::test::runKelvane("--headless --fixed-step --start preparation:12 --frames 150 --script " +
                                  script + " --dump-state " + end);
    ASSERT_EQ(run.status, 0) << run.output;

    const auto popup = kelvane::test::readDump(reserved);
    ASSERT_TRUE(popup.is_object()) << run.output;
    EXPECT_EQ(popup["scene"], "PreparationStage");
    EXPECT_EQ(popup["focus"], "nengyuandaoju");
    EXPECT_EQ(popup["reserved"], nlohmann::json::parse("[true, false, false, false]"));
    EXPECT_EQ(popup["props"][0], 2) << "a fresh save holds 3 batteries";
    EXPECT_EQ(popup["stamina"], 30);

    const auto battle = kelvane::test::readDump(end);
    ASSERT_TRUE(battle.is_object()) << run.output;
    EXPECT_EQ(battle["scene"], "GameScene");
    EXPECT_EQ(battle["level"], 12);
    EXPECT_EQ(battle["save"]["props"][7], 25) << "the level cost 5 stamina";
    EXPECT_EQ(battle["save"]["props"][0], 2) << "the battery went into the battle";
}
