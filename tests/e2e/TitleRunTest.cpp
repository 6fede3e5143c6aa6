// kelvane opens on the title screen, headless at a fixed step, played with the remote's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/support/ScratchDataDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int UP = 28;
constexpr int RIGHT = 27;
constexpr int OK = 164;
constexpr int BACK = 6;

class TitleRun : public testing::Test {
  protected:
    // Runs kelvane with `options` and the script's lines; the state at the end, or null.
    nlohmann::json run(const std::string& options, const std::string& lines) {
        const std::string script = at("title.script");
        std::ofstream(script) << lines;
        const std::string dump = at("end.json");
        // A test may call `run` twice with the same dump path. Without this, a second run that
        // wrote nothing would hand back the first run's state and could pass by mistake.
        fs::remove(dump);
        const auto program = kelvane::test::runKelvane("--headless --fixed-step " + options + " --script " +
                                                       script + " --dump-state " + dump);
        // A failed exit is recorded but does not stop the helper, as ASSERT cannot be used in a
        // function returning a value. Callers check `is_object` before they read keys.
        EXPECT_EQ(program.status, 0) << program.output;
        return kelvane::test::readDump(dump);
    }
    static std::string key(float seconds, int code) {
        return std::to_string(seconds) + " key " + std::to_string(code) + "\n";
    }
    std::string at(const std::string& name) const { return (fs::path(data.path()) / name).string(); }

    // Members are built in the order they are declared and destroyed in reverse, so the data
    // directory is there before `returning` is built and outlasts it. One directory serves each
    // run of a test, which is how a later run sees what an earlier one saved.
    ke::test::ScratchDataDir data;
    kelvane::test::ReturningPlayer returning{"isguide_enter"};
};

}  // namespace

TEST_F(TitleRun, StartsOnTheTitleAndKeepsTheSoundSwitchedOffForTheNextStart) {
    const std::string shot = at("title.png");
    // 150 frames are 2.5 s, so the shot at 2.2 comes after the last key at 1.8 and before the end.
    // The first two keys open the panel, the last two reach the sound switch and turn it off.
    const auto end = run("--frames 150 --screenshot-at 2.2:" + shot,
                         key(1.0f, UP) + key(1.2f, OK) + key(1.6f, RIGHT) + key(1.8f, OK));
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["scene"], "WelcometoGame") << end.dump();
    EXPECT_EQ(end["focus"], "sound");
    EXPECT_EQ(end["panelOpen"], true);
    EXPECT_EQ(end["soundOn"], false);
    EXPECT_EQ(end["soundMarked"], true);
    EXPECT_EQ(end["firstGame"], false);
    EXPECT_EQ(end["guide"], true) << "the very first visit starts the tutorial";
    const ke::Image image = ke::Image::decode(ke::FileUtils::getInstance()->getDataFromFile(shot), shot);
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);

    // Same data directory and no keys: whatever differs from a first start was read back from the
    // save. Focus is on `levelSet1` again, so that part of the state is not kept.
    const auto again = run("--frames 30", "");
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["soundOn"], false);
    EXPECT_EQ(again["soundMarked"], true);
    EXPECT_EQ(again["musicMarked"], false);
    EXPECT_EQ(again["focus"], "levelSet1");
    EXPECT_EQ(again["guide"], false) << "a later start does not resume the tutorial";
}

TEST_F(TitleRun, BackOffersThePartingGiftAndBackAgainLeavesTheGame) {
    // The dump at 1.5 falls between the two BACK keys and holds the offer. The second key, at 2.0,
    // ends the game some 480 frames before the frame limit, so the final dump has a null scene.
    const auto end =
        run("--frames 600", key(1.0f, BACK) + "1.5 dump " + at("offer.json") + "\n" + key(2.0f, BACK));
    const auto offer = kelvane::test::readDump(at("offer.json"));
    ASSERT_TRUE(offer.is_object());
    EXPECT_EQ(offer["packs"], nlohmann::json::array({1})) << offer.dump();
    ASSERT_TRUE(end.is_object());
    EXPECT_TRUE(end["scene"].is_null()) << "the game ended long before frame 600: " << end.dump();
}

TEST_F(TitleRun, ABattleStartedByNameSkipsTheTitleAndItsFirstVisit) {
    // The battle runs first on purpose. If it used up the first visit to the title, the second run
    // would report `guide` as false.
    const auto battle = run("--frames 30 --start battle:1", "");
    ASSERT_TRUE(battle.is_object());
    EXPECT_EQ(battle["scene"], "GameScene");
    const auto title = run("--frames 30", "");
    ASSERT_TRUE(title.is_object());
    EXPECT_EQ(title["scene"], "WelcometoGame");
    EXPECT_EQ(title["firstGame"], false);
    EXPECT_EQ(title["guide"], true) << "the first visit to the title is still to come after the battle";
}
