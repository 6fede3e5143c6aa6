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
    // Stays -1 when the pipe cannot be opened or the shell does not exit normally, so such a run
    // matches none of the statuses the tests expect.
    int status = -1;
    std::string output;
};

// Gives each test a fresh temporary folder that serves as the program's data directory and holds
// its reports, replays and dumps, so no saved progress passes from one test to the next.
class BotProgram : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-bot-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so the string is only a usable
        // path after this call. A failure here is fatal and keeps the test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    ProgramRun bot(const std::string& arguments, const std::string& environment = "") const {
        return program(KELVANE_BOT_PROGRAM, arguments, environment);
    }

    // Runs the program through the shell and waits for it to end. The shell splits the command at
    // spaces, so paths and single arguments must not contain any.
    ProgramRun program(const std::string& path, const std::string& arguments,
                       const std::string& environment = "") const {
        // The caller's environment comes first, and the shell lets a later assignment of the same
        // name win, so it can add variables but not replace those set here. The offscreen and
        // dummy drivers spare the run a display and a sound device. Standard error joins standard
        // output because the pipe carries only the latter.
        const std::string command = environment + " KELVANE_DATA_DIR=" + dir +
                                    " KELVANE_RESOURCES=" KE_RESOURCES_DIR
                                    " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                    path + " " + arguments + " 2>&1";
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        // fgets stops at a newline or a full buffer, so a line longer than 4095 characters arrives
        // in pieces that the appending joins again.
        std::array<char, 4096> chunk{};
        while (std::fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
        // Called only after the output has been read to its end: a program still writing to a
        // closed pipe would be cut short.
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
    // With exceptions off, a missing or malformed report gives a discarded value, which the next
    // assertion turns into a failure that shows the program's output.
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
    // Four bars, for example, need at least 200 energy spent.
    EXPECT_GE(level["energySpent"].get<int>(), 50 * level["bars"].get<int>());
}

TEST_F(BotProgram, RefusesBadOptionsWithUsageStatus) {
    // In turn: a range that runs backwards, a level below the first, no runs at all, an option
    // without its value and an option the bot does not take.
    for (const char* arguments : {"--levels 5-2", "--level 0", "--runs 0", "--seed", "--fast"}) {
        const ProgramRun run = bot(arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("see --help"), std::string::npos) << arguments;
    }
}

TEST_F(BotProgram, SavesScreenshotsOfTheBattle) {
    // The folder is not created here: the bot has to make it, or the directory iterator below
    // throws.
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

// Reads the file byte for byte. A file that cannot be opened gives an empty string, which the
// callers' parse turns into a discarded value instead of an exception.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Level 30 at grade 1 loses its crystal after bars, upgrades and bombs, and the revival is declined
// with the back key, so the replays carry every kind of input the bot makes and both outcomes.
TEST_F(BotProgram, ARecordedBattlePlaysBackInKelvaneToTheSameOutcomeAndState) {
    for (const char* arguments : {"--level 1 --seed 7", "--level 30 --seed 2"}) {
        SCOPED_TRACE(arguments);
        // Both passes use the same three paths, so the second battle overwrites the files of the
        // first. The fatal assertions on the exit statuses end the test before files left by an
        // earlier pass could be compared.
        const std::string replay = dir + "/replay.json", botState = dir + "/bot.json", hostState = dir + "/host.json";
        const ProgramRun played =
            bot(std::string(arguments) + " --record " + replay + " --dump-state " + botState);
        ASSERT_EQ(played.status, 0) << played.output;
        // Mesa keeps allocations of its own until exit, as above.
        const ProgramRun replayed = program(KELVANE_PROGRAM, "--headless --replay " + replay + " --dump-state " +
                                                                 hostState, "ASAN_OPTIONS=detect_leaks=0");
        ASSERT_EQ(replayed.status, 0) << replayed.output;

        const nlohmann::json recorded = nlohmann::json::parse(fileText(replay), nullptr, false);
        ASSERT_TRUE(recorded.is_object());
        // A recording without inputs could match on both sides and still prove nothing about the
        // playback of touches and keys.
        EXPECT_FALSE(recorded["inputs"].empty());
        const nlohmann::json botDump = nlohmann::json::parse(fileText(botState), nullptr, false);
        const nlohmann::json hostDump = nlohmann::json::parse(fileText(hostState), nullptr, false);
        ASSERT_TRUE(botDump.is_object()) << played.output;
        EXPECT_EQ(botDump["scene"], "GameScene");
        // The full comparison below covers this field too; checking it alone first names the
        // difference in a short message.
        EXPECT_EQ(botDump["awaiting"], hostDump["awaiting"]);
        EXPECT_EQ(botDump, hostDump);
    }
}

TEST_F(BotProgram, KelvaneRefusesAReplayItCannotPlayAsRecorded) {
    const std::string replay = dir + "/replay.json";
    // The recording has to succeed, or the refusal below could come from a missing file instead of
    // the extra option.
    ASSERT_EQ(bot("--level 2 --seed 1 --record " + replay).status, 0);
    // Options that would change what the battle plays are usage errors.
    EXPECT_EQ(program(KELVANE_PROGRAM, "--headless --replay " + replay + " --seed 3").status, 2);
    // Valid JSON with a format and a level but nothing more, so the content is refused and not the
    // syntax. The temporary stream closes at the end of this statement, which puts the text on
    // disk before the program starts.
    std::ofstream(dir + "/broken.json") << R"({"format": "kelvane-battle-replay", "level": 2})";
    const ProgramRun broken = program(KELVANE_PROGRAM, "--headless --replay " + dir + "/broken.json");
    // Status 1 marks a replay that cannot be used, apart from the 2 for a wrong command line.
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_NE(broken.output.find("a replay needs"), std::string::npos) << broken.output;
}
