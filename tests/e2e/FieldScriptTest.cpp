// kelvane plays level 10 with seed 7 from a script of touches: two fire bars dragged onto the lattice
// above the level's two obstacles burn both down, and the dump at the end shows the field.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/support/ScratchDataDir.h"

namespace {

int run(const std::string& command, std::string& output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(FieldScript, FireBuiltByTouchBurnsTheObstaclesOfLevelTen) {
    ke::test::ScratchDataDir data;
    const std::string dump = data.path() + "/state.json";
    const std::string script = std::string(KE_TEST_DIR) + "/fixtures/game/field/level10_fire.script";
    // The system's GL driver keeps allocations past exit; the field's own leaks are checked on the
    // null renderer by the game's tests.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 KELVANE_RESOURCES=") +
                                KE_RESOURCES_DIR + " " + KELVANE_PROGRAM +
                                " --headless --fixed-step --start battle:10 --seed 7 --script " + script +
                                " --dump-state " + dump;
    std::string output;
    const int status = run(command, output);
    if (output.find("no scene named \"battle:10\"") != std::string::npos) {
        GTEST_SKIP() << "this kelvane does not register the battle yet";
    }
    ASSERT_EQ(status, 0) << output;
    std::ifstream file(dump);
    ASSERT_TRUE(file) << output;
    std::stringstream text;
    text << file.rdbuf();
    const auto state = nlohmann::json::parse(text.str());
    ASSERT_EQ(state["scene"], "GameScene") << state.dump();
    EXPECT_EQ(state["fireCount"], 2);
    EXPECT_EQ(state["defensiveCount"], 2);
    ASSERT_EQ(state["defensives"].size(), 2u) << state.dump();
    EXPECT_EQ(state["defensives"][0]["location"], 6);
    EXPECT_EQ(state["defensives"][1]["location"], 18);
    EXPECT_TRUE(state["obstacles"].empty()) << state.dump();
    EXPECT_EQ(state["brokenFraiseCount"], 2);
}
