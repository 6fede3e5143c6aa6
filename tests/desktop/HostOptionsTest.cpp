/*
 * Checks how the desktop program's arguments become HostOptions, what is refused and with which
 * message, how a "TIME:FILE" screenshot value is split, and what the help and version texts
 * contain. The last test covers ScreenshotPlan, which takes such timed shots and hands out the
 * files once their time has come.
 */
#include <gtest/gtest.h>

#include "desktop/HostOptions.h"
#include "desktop/ScreenshotPlan.h"

namespace kelvane {
namespace {

// Both ways of giving a value are mixed on purpose, and -42 shows that a value may begin with a
// dash without being taken for an option.
TEST(HostOptionsTest, EveryOptionLandsInItsField) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--headless",
                                  "--frames",
                                  "90",
                                  "--fixed-step",
                                  "--script",
                                  "s.txt",
                                  "--screenshot-at",
                                  "1:a.png",
                                  "--screenshot-at=2.5:b.png",
                                  "--start",
                                  "battle:3",
                                  "--cloud",
                                  "http://127.0.0.1:8080",
                                  "--account",
                                  "kim",
                                  "--register",
                                  "--seed",
                                  "-42",
                                  "--window-scale",
                                  "0.5",
                                  "--fullscreen",
                                  "--dump-state",
                                  "state.json"},
                                 o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_EQ(o.scriptFile, "s.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(o.screenshots[1].time, 2.5);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.startScene, "battle:3");
    EXPECT_EQ(o.cloudUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(o.cloudAccount, "kim");
    EXPECT_TRUE(o.registerAccount);
    EXPECT_EQ(o.seed, -42);
    EXPECT_FLOAT_EQ(o.windowScale, 0.5f);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dumpStateFile, "state.json");
}

TEST(HostOptionsTest, NothingGivenMeansAWindowRunUntilClosed) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parseHostOptions({}, o, error));
    EXPECT_FALSE(o.headless);
    // -1 can only mean that no count was given, because "--frames -1" itself is refused. The seed
    // is an optional for a similar reason: any integer, 0 and negatives included, could be a real
    // seed.
    EXPECT_EQ(o.frames, -1);
    EXPECT_FALSE(o.fixedStep);
    EXPECT_TRUE(o.startScene.empty());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_TRUE(o.screenshots.empty());
}

TEST(HostOptionsTest, ValuesThatMakeNoSenseAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // "" when accepted
    };
    // Several rows sit at the edge of what number parsing lets through: "1e3" begins with a valid
    // 1, the 20-digit count does not fit an int, and "nan" is a number to the parser but in no
    // range. An empty value after "=" leaves a blank before the colon in the message.
    const Case cases[] = {
        {{"--frames", "0"}, ""},
        {{"--frames", "-1"}, "--frames -1: not a frame count"},
        {{"--frames", "1e3"}, "--frames 1e3: not a frame count"},
        {{"--frames", "99999999999999999999"}, "--frames 99999999999999999999: not a frame count"},
        {{"--frames="}, "--frames : not a frame count"},
        {{"--seed", "12abc"}, "--seed 12abc: not an integer"},
        {{"--window-scale", "0"}, "--window-scale 0: not a scale from 0.1 to 8"},
        {{"--window-scale", "nan"}, "--window-scale nan: not a scale from 0.1 to 8"},
        {{"--window-scale", "2"}, ""},
        {{"--cloud", "ftp://host"}, "--cloud ftp://host: not an http:// or https:// URL"},
        {{"--cloud", "https://saves.example"}, ""},
        {{"--start", ":3"}, "--start :3: needs a scene name"},
        {{"--start", "title"}, ""},
        {{"--script="}, "--script : needs a file name"},
        {{"--fixed-step=1"}, "--fixed-step takes no value"},
        {{"--headless", "extra"}, "unknown option extra"},
        {{"--dump-state"}, "--dump-state needs a value (FILE)"},
    };
    for (const Case& c : cases) {
        HostOptions o;
        std::string error;
        SCOPED_TRACE(c.args.front());
        // The return value and the message have to agree: true goes with an empty error, false
        // with the exact text.
        EXPECT_EQ(parseHostOptions(c.args, o, error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostOptionsTest, ScreenshotTimesAndFiles) {
    struct Case {
        const char* value;
        double time;
        const char* file;  // nullptr when refused
    };
    // In the refused rows the time of 0 is only a filler and is not compared. "inf" and "-1" do
    // read as numbers, but are no moment a run could reach.
    const Case cases[] = {
        {"1.5:/tmp/a.png", 1.5, "/tmp/a.png"},
        {"0:first.png", 0, "first.png"},
        {"2:shots/x:y.png", 2, "shots/x:y.png"},  // only the first colon separates
        {"1.5", 0, nullptr},
        {"1.5:", 0, nullptr},
        {":a.png", 0, nullptr},
        {"-1:a.png", 0, nullptr},
        {"soon:a.png", 0, nullptr},
        {"inf:a.png", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TimedScreenshot shot;
        const std::string reason = parseTimedScreenshot(c.value, shot);
        if (!c.file) {
            // The wording is left open here; it only has to be there.
            EXPECT_FALSE(reason.empty());
            continue;
        }
        EXPECT_EQ(reason, "");
        EXPECT_DOUBLE_EQ(shot.time, c.time);
        EXPECT_EQ(shot.file, c.file);
    }
}

TEST(HostOptionsTest, HelpNamesEveryOptionAndVersionTheProgram) {
    const std::string help = hostHelpText();
    // The placeholders are part of the search, so "--frames" without its N would fail.
    for (const char* name :
         {"--headless", "--frames N", "--fixed-step", "--script FILE", "--screenshot-at T:FILE",
          "--start SCENE", "--cloud URL", "--seed N", "--window-scale F", "--fullscreen", "--dump-state FILE",
          "--help", "--version"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
    // rfind with position 0 looks only at the start of the text, so the version has to begin with
    // the program's name.
    EXPECT_EQ(versionText().rfind("kelvane ", 0), 0u);
}

// The latest shot is added first to show that time decides the order, while the two at 1.0 come
// out in the order they were added.
TEST(ScreenshotPlanTest, ShotsComeDueInTimeOrderOnceEach) {
    ScreenshotPlan plan;
    plan.add({2.0, "late.png"});
    plan.add({1.0, "early.png"});
    plan.add({1.0, "early-too.png"});
    // One frame early, at about 0.983 s, nothing is due yet, so the tolerance for rounding has to
    // stay well below a frame.
    EXPECT_TRUE(plan.takeDue(59.0 / 60).empty());
    // Sixty steps of 1/60 s add up to a hair under 1 s in floating point; that still counts as 1 s.
    double now = 0;
    for (int i = 0; i < 60; ++i) now += 1.0f / 60;
    EXPECT_EQ(plan.takeDue(now), (std::vector<std::string>{"early.png", "early-too.png"}));
    // Asking again at the same time gives nothing, since a shot leaves the plan when it is handed
    // out.
    EXPECT_TRUE(plan.takeDue(now).empty());
    ASSERT_EQ(plan.pending().size(), 1u);
    // A shot that is 3 seconds overdue is still handed out rather than dropped.
    EXPECT_EQ(plan.takeDue(5), (std::vector<std::string>{"late.png"}));
    EXPECT_TRUE(plan.pending().empty());
}

}  // namespace
}  // namespace kelvane
