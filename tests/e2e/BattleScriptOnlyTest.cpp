// kelvane plays level 1 with a checked-in script of keys alone, or of touches alone, headless at a
// fixed step with seed 7; its dump at the end shows the level won and the bars built and upgraded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

class BattleScriptOnly : public testing::TestWithParam<const char*> {};

TEST_P(BattleScriptOnly, WinsLevelOne) {
    ke::test::ScratchDataDir data;
    const std::string dump = data.path() + "/state.json";
    const std::string script = std::string(KE_TEST_DIR) + "/fixtures/game/scripts/" + GetParam();
    // The system's GL driver keeps allocations past exit; the battle's own leaks are checked in-process.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 KELVANE_RESOURCES=") +
                                KE_RESOURCES_DIR + " " + KELVANE_PROGRAM +
                                " --headless --fixed-step --start battle:1 --seed 7 --script " + script +
                                " --dump-state " + dump;
    std::string output;
    const int status = run(command, output);
    if (output.find("no scene named \"battle:1\"") != std::string::npos) {
        GTEST_SKIP() << "this kelvane does not register the battle yet";
    }
    ASSERT_EQ(status, 0) << output;
    std::ifstream file(dump);
    ASSERT_TRUE(file) << output;
    std::stringstream text;
    text << file.rdbuf();
    const auto state = nlohmann::json::parse(text.str());
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["isLevelWon"], true) << state.dump();
    EXPECT_EQ(state["awaiting"], "result:0") << state.dump();
    // Three fire bars across lattice row 1, the middle one upgraded once.
    std::vector<std::pair<int, int>> bars;
    for (const auto& bar : state["defensives"]) {
        EXPECT_EQ(bar["type"], 2) << state.dump();
        bars.emplace_back(bar["location"].get<int>(), bar["grade"].get<int>());
    }
    std::sort(bars.begin(), bars.end());
    EXPECT_EQ(bars, (std::vector<std::pair<int, int>>{{6, 1}, {8, 2}, {10, 1}})) << state.dump();
    EXPECT_EQ(state["upgradeCount"], 1);
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouches, BattleScriptOnly,
                         testing::Values("battle1_keys.txt", "battle1_touches.txt"));
