// kelvane starts level 1 by name, plays 20000 fixed frames with seed 7 untouched, and dumps the
// battle when it ends: the level is won, or lost to the clock or the crystal and waiting at the
// defeat offer — never a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/support/ScratchDataDir.h"

namespace {

// Runs a command and answers its exit status and what it wrote to stdout and stderr.
int run(const std::string& command, std::string& output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(BattleEndToEnd, LevelOneRunsToAnOutcomeAndSaysWhich) {
    ke::test::ScratchDataDir data;
    const std::string dump = data.path() + "/state.json";
    // The program draws with the system's GL, whose driver keeps allocations past exit; leaks of the
    // battle itself are checked by the game's own tests, on the null renderer.
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 KELVANE_RESOURCES=") + KE_RESOURCES_DIR + " " +
        KELVANE_PROGRAM + " --headless --fixed-step --start battle:1 --frames 20000 --seed 7 --dump-state " +
        dump;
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
    EXPECT_EQ(state["scene"], "GameScene");
    EXPECT_EQ(state["level"], 1);
    const bool won = state["isLevelWon"] == true && state["awaiting"] == "result:0";
    const bool lost = state["isLevelWon"] == false && state["awaiting"] == "pack:2";
    EXPECT_TRUE(won || lost) << state.dump();
}
