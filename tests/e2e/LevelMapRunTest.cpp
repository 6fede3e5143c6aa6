// kelvane runs the level map of a new player headless at a fixed step, played with the remote's keys
// and one swipe: a locked node offers the unlock pack, confirming it opens ten levels, a quick
// swipe glides the map on, and an open node starts the tip ticker.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "engine/support/ScratchDataDir.h"

namespace {

class LevelMapRun : public testing::Test {
  protected:
    std::string at(const std::string& name) const { return data.path() + "/" + name; }

    ke::test::ScratchDataDir data;
};

}  // namespace

TEST_F(LevelMapRun, KeysUnlockTenLevelsAndASwipeGlides) {
    const std::string script = at("map.script");
    std::ofstream(script) << "0.5 dump " << at("start.json") << "\n"
                          << "1.0 key 29\n1.2 key 29\n1.4 key 29\n"
                          << "1.6 key 164\n"
                          << "2.0 dump " << at("offer.json") << "\n2.0 screenshot " << at("offer.png") << "\n"
                          << "2.5 key 164\n"
                          << "3.2 dump " << at("granted.json") << "\n"
                          << "4.5 touch-down 12 480\n4.55 touch-move 12 540\n4.6 touch-up 12 540\n"
                          << "6.0 dump " << at("glided.json") << "\n"
                          << "6.2 key 164\n"
                          << "7.0 screenshot " << at("tips.png") << "\n";
    const std::string end = at("end.json");
    const auto run = kelvane::test::runKelvane(
        "--headless --fixed-step --start map:1 --frames 450 --script " + script + " --dump-state " + end);
    ASSERT_EQ(run.status, 0) << run.output;

    const auto start = kelvane::test::readDump(at("start.json"));
    const auto offer = kelvane::test::readDump(at("offer.json"));
    const auto granted = kelvane::test::readDump(at("granted.json"));
    const auto glided = kelvane::test::readDump(at("glided.json"));
    const auto last = kelvane::test::readDump(end);
    ASSERT_TRUE(start.is_object() && offer.is_object() && granted.is_object() && glided.is_object() &&
                last.is_object())
        << run.output;

    EXPECT_EQ(start["scene"], "LevelMapScene");
    EXPECT_EQ(start["focus"], "view_level");
    EXPECT_EQ(start["node"], 1);
    EXPECT_EQ(start["results"][1], 5) << "a new player has only level 1 open";

    EXPECT_EQ(offer["node"], 4);
    EXPECT_EQ(offer["packs"], nlohmann::json::array({4})) << offer.dump();

    EXPECT_EQ(granted["packs"], nlohmann::json::array()) << granted.dump();
    for (int node = 2; node <= 11; ++node) EXPECT_EQ(granted["results"][node - 1], 0) << node;
    EXPECT_EQ(granted["results"][11], 5);

    // 60 points of swipe move the map 90, and the glide about 59 more.
    EXPECT_NEAR(glided["mapY"].get<float>() - granted["mapY"].get<float>(), 149, 2) << glided.dump();
    EXPECT_EQ(glided["gliding"], "");

    EXPECT_EQ(last["tipShown"], true) << last.dump();
    EXPECT_NE(last["tip"], "");
    EXPECT_EQ(last["tipsNum"], 2);
    EXPECT_TRUE(std::ifstream(at("offer.png")).good());
    EXPECT_TRUE(std::ifstream(at("tips.png")).good());
}
