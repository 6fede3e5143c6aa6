// kelvane on the strengthen screen, headless at a fixed step, played with the remote and a finger on
// a new player's save (1200 gold, 9 chips of each kind, both objects at grade 1).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/support/ScratchDataDir.h"

namespace {

constexpr int OK = 164;
constexpr int RIGHT = 27;
constexpr int DOWN = 29;

class StrengthenRun : public testing::Test {
  protected:
    // Writes `lines` as the script, starts kelvane on the strengthen screen with `origin` (the
    // level number that comes back as `returnLevel`) and gives the state dumped at the end. Script
    // and dump names are fixed, so a second call in one test would write over the first.
    nlohmann::json run(const std::string& origin, int frames, const std::string& lines) {
        const std::string script = at("strengthen.script");
        // The stream is a temporary that flushes and closes at the end of this statement, so the
        // script is complete on disk before kelvane is started.
        std::ofstream(script) << lines;
        const std::string dump = at("end.json");
        const auto result = kelvane::test::runKelvane("--headless --fixed-step --start strengthen:" + origin +
                                                      " --frames " + std::to_string(frames) + " --script " +
                                                      script + " --dump-state " + dump);
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
        // A failed run therefore still reaches `readDump`, and the tests check for an object
        // themselves.
        EXPECT_EQ(result.status, 0) << result.output;
        return kelvane::test::readDump(dump);
    }
    std::string at(const std::string& name) const { return data.path() + "/" + name; }
    // `to_string` prints six decimals, so key(1.2, DOWN) becomes "1.200000 key 29" and a line end.
    // The lines can be joined with + in order of time.
    static std::string key(double seconds, int code) {
        return std::to_string(seconds) + " key " + std::to_string(code) + "\n";
    }

    ke::test::ScratchDataDir data;
};

}  // namespace

TEST_F(StrengthenRun, TheRemoteUpgradesTheCrystalAndAFingerOpensTheEnergySupply) {
    // The energy tab's visible edge sticks out left of the board at (35, 630).
    const auto end =
        run("7", 60 * 4,
            key(1.0, RIGHT) + key(1.2, DOWN) + key(1.4, OK) + "2.0 dump " + at("crystal.json") +
                "\n2.5 touch-down 35 630\n2.55 touch-up 35 630\n3.0 screenshot " + at("energy.png") + "\n");
    // Dumped at 2.0, after the OK key at 1.4 and before the finger lands at 2.5, so it shows the
    // upgrade alone. One upgrade takes 400 of 1200 gold and one of the nine chips of the first
    // kind.
    const auto crystal = kelvane::test::readDump(at("crystal.json"));
    // Stops here if a dump is missing, since reading a key from a JSON value that is not an object
    // throws.
    ASSERT_TRUE(crystal.is_object() && end.is_object());
    EXPECT_EQ(crystal["scene"], "StrengthenScene");
    EXPECT_EQ(crystal["returnLevel"], 7);
    EXPECT_EQ(crystal["focus"], "qianghua_anniu");
    EXPECT_EQ(crystal["crystal"]["grade"], 2) << crystal.dump();
    EXPECT_EQ(crystal["save"]["money"], 800);
    EXPECT_EQ(crystal["save"]["chips"], nlohmann::json::array({8, 9}));
    EXPECT_EQ(crystal["save"]["grades"], nlohmann::json::array({2, 1}));

    EXPECT_EQ(end["shown"], 2) << end.dump();
    EXPECT_EQ(end["crystal"]["goldRow"], nlohmann::json::array());
    EXPECT_EQ(end["energy"]["goldRow"], nlohmann::json::array({"str_true.png"}));
    const ke::Image shot =
        ke::Image::decode(ke::FileUtils::getInstance()->getDataFromFile(at("energy.png")), "energy.png");
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
}

TEST_F(StrengthenRun, ShortOfGoldTheGoldPackOpensAndItsGrantClearsTheShortfall) {
    // Grades 1 and 2 cost 400 and 620 gold; the third needs 880 of the 180 left.
    const std::string upgrade = "touch-down 290 192\n";
    const std::string release = "touch-up 290 192\n";
    // Three taps half a second apart: 1200 - 400 - 620 leaves 180, so the third finds too little
    // gold and opens the pack. The dump at 2.6 catches the offer before the OK key at 3.0 accepts
    // it.
    const auto end =
        run("0", 60 * 5,
            "1.0 " + upgrade + "1.05 " + release + "1.5 " + upgrade + "1.55 " + release + "2.0 " + upgrade +
                "2.05 " + release + "2.6 dump " + at("offer.json") + "\n" + key(3.0, OK));
    const auto offer = kelvane::test::readDump(at("offer.json"));
    ASSERT_TRUE(offer.is_object() && end.is_object());
    EXPECT_EQ(offer["packs"], nlohmann::json::array({8})) << offer.dump();
    EXPECT_EQ(offer["save"]["money"], 180);
    EXPECT_EQ(offer["crystal"]["grade"], 3);
    EXPECT_EQ(offer["crystal"]["goldRow"], nlohmann::json::array({"str_false.png", "shortfall"}));
    EXPECT_EQ(offer["crystal"]["goldEnough"], false);

    EXPECT_EQ(end["packs"], nlohmann::json::array()) << end.dump();
    // The 180 gold left plus the pack's 10000. That covers the 880 of the next grade, yet the
    // grade below must still be 3.
    EXPECT_EQ(end["save"]["money"], 10180);
    EXPECT_EQ(end["crystal"]["goldRow"], nlohmann::json::array({"str_true.png"}));
    EXPECT_EQ(end["crystal"]["goldEnough"], true);
    EXPECT_EQ(end["crystal"]["grade"], 3) << "the grant does not upgrade";
}
