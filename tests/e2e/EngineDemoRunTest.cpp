/*
 * Runs the built program on its demo scene and judges it from outside, by exit status, printed
 * output, screenshots and state dumps. The fixture gives each test a scratch folder for those
 * files. The tests cover a picture of the demo, a screenshot time the run can't reach, refused
 * options, and keys and touches played from a script.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "KelvaneRun.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/support/ScratchDataDir.h"

namespace {

namespace fs = std::filesystem;
using kelvane::test::ProgramRun;
using kelvane::test::readDump;
using kelvane::test::runKelvane;

class EngineDemoRunTest : public ::testing::Test {
  protected:
    static ke::Image load(const fs::path& png) {
        return ke::Image::decode(ke::FileUtils::getInstance()->getDataFromFile(png.string()), png.string());
    }

    ke::test::ScratchDataDir data;
    // Initialised from `data`, so it has to stay declared after it.
    const fs::path folder = data.path();
};

TEST_F(EngineDemoRunTest, HeadlessRunWritesAFullSizedPictureOfTheDemo) {
    const fs::path shot = folder / "demo.png";
    const fs::path state = folder / "state.json";
    const ProgramRun run = runKelvane(
        "--start engine-demo --headless --fixed-step --frames 90 --screenshot-at 1:" + shot.string() +
        " --dump-state " + state.string());
    ASSERT_EQ(run.status, 0) << run.output;

    const ke::Image image = load(shot);
    // These sizes stop the test early, since the pixel counts below mean little for a picture of
    // another size.
    ASSERT_EQ(image.width, 540) << run.output;
    ASSERT_EQ(image.height, 960);
    // Not blank: the demo's page has many colours and nothing is left transparent.
    std::set<std::uint32_t> colours;
    int transparent = 0;
    // Pixels are four bytes each, with alpha last; `i + 3` keeps the whole pixel inside the
    // buffer.
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const std::uint8_t* p = &image.pixels[i];
        // Keeps the top four bits of each channel, so that slight shading doesn't pass for many
        // colours. Red 255, green 128 and blue 31 become 15, 8 and 1, packed as 0xF81.
        colours.insert(static_cast<std::uint32_t>(p[0] >> 4 << 8 | p[1] >> 4 << 4 | p[2] >> 4));
        transparent += p[3] == 0;
    }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_EQ(transparent, 0);

    const auto dump = readDump(state.string());
    EXPECT_EQ(dump["scene"], "EngineDemoScene") << dump.dump();
}

TEST_F(EngineDemoRunTest, AScreenshotTheRunNeverReachesFailsTheRun) {
    // 30 frames end after half a second, long before the screenshot due at 2 s.
    const ProgramRun run =
        runKelvane("--headless --fixed-step --frames 30 --screenshot-at 2:" + (folder / "x.png").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("before the screenshot at 2.00 s"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder / "x.png"));
}

// The two refusals differ in status: an option that can't be parsed gives 2, while a well-formed
// name that matches no scene gives 1.
TEST_F(EngineDemoRunTest, UnknownScenesAndBadOptionsAreRefused) {
    const ProgramRun unknown = runKelvane("--headless --start nowhere:1 --frames 1");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.output.find("no scene named \"nowhere:1\""), std::string::npos) << unknown.output;
    const ProgramRun bad = runKelvane("--frames lots");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frames lots: not a frame count"), std::string::npos) << bad.output;
}

TEST_F(EngineDemoRunTest, ScriptedKeysAndTouchesDriveTheDemoThroughTheSameInputPath) {
    // Each script starts a transition at 0.5 s, so by 1.9 s the second page is on screen; Back at
    // 2 s ends the run long before its 600 frames.
    struct Case {
        const char* name;
        const char* events;
    };
    const Case cases[] = {
        {"enter key", "0.5 key 164\n"},
        {"page-turn button", "0.5 touch-down 390 58\n0.55 touch-move 392 60\n0.6 touch-up 392 60\n"},
    };
    // Both cases must reach the same page, which shows that a key and a touch lead to the same
    // transition.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = folder / "script.txt";
        const fs::path dump = folder / "mid.json";
        std::ofstream(script) << "# as the remote and the mouse send them\n"
                              << c.events << "1.9 dump " << dump.string() << "\n2.0 key 6\n";
        const ProgramRun run =
            runKelvane("--start engine-demo --headless --fixed-step --frames 600 --script " +
                       script.string() + " --dump-state " + (folder / "end.json").string());
        ASSERT_EQ(run.status, 0) << run.output;
        const auto mid = readDump(dump.string());
        EXPECT_EQ(mid["page"], 1) << mid.dump();
        // Back ended the program: its scenes were gone when the final state was written.
        const auto last = readDump((folder / "end.json").string());
        // `last` is const, and indexing a const object by a missing key is undefined in nlohmann,
        // so contains has to come first.
        EXPECT_TRUE(last.contains("scene") && last["scene"].is_null()) << last.dump();
    }
}

}  // namespace
