// kelvane-bot end to end: the built program plays the real first level and reports it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

class BotProgram : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-bot-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    ProgramRun bot(const std::string& arguments, const std::string& environment = "") const {
        const std::string command = environment + " KELVANE_DATA_DIR=" + dir +
                                    " KELVANE_RESOURCES=" KE_RESOURCES_DIR
                                    " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " KELVANE_BOT_PROGRAM
                                    " " +
                                    arguments + " 2>&1";
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> chunk{};
        while (std::fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::string dir;
};

}  // namespace

TEST_F(BotProgram, WinsLevelOneWithSeedSevenAndReportsIt) {
    const std::string report = dir + "/report.json";
    const ProgramRun run = bot("--level 1 --seed 7 --report " + report);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level 1 (seed 7): won"), std::string::npos) << run.output;

    std::ifstream in(report);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_object()) << run.output;
    EXPECT_EQ(json["won"], 1);
    EXPECT_EQ(json["played"], 1);
    ASSERT_EQ(json["runs"].size(), 1u);
    const nlohmann::json& level = json["runs"][0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["result"], "won");
    EXPECT_EQ(level["finished"], true);
    EXPECT_GT(level["crystalHp"].get<int>(), 0);
    EXPECT_LE(level["crystalHp"].get<int>(), level["maxCrystalHp"].get<int>());
    EXPECT_GT(level["secondsLeft"].get<int>(), 0);
    EXPECT_GE(level["stars"].get<int>(), 1);
    EXPECT_LE(level["stars"].get<int>(), 3);
    // Every bar was built by a touch and paid for: at least the cheapest bar's price each.
    EXPECT_GT(level["bars"].get<int>(), 0);
    EXPECT_GE(level["energySpent"].get<int>(), 50 * level["bars"].get<int>());
}

TEST_F(BotProgram, RefusesBadOptionsWithUsageStatus) {
    for (const char* arguments : {"--levels 5-2", "--level 0", "--runs 0", "--seed", "--fast"}) {
        const ProgramRun run = bot(arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("see --help"), std::string::npos) << arguments;
    }
}

TEST_F(BotProgram, SavesScreenshotsOfTheBattle) {
    const std::string shots = dir + "/shots";
    // Mesa's software GL keeps allocations of its own until exit; the null-renderer runs above keep
    // the leak check on the bot itself.
    const ProgramRun run = bot("--level 1 --seed 7 --screenshots " + shots, "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.output;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        pictures += entry.path().extension() == ".png";
    EXPECT_GE(pictures, 2) << run.output;
}
