// kelvane ends level 1 and shows the result screen, headless at a fixed step with seed 7: won with the
// checked-in key script (one star, the crystal's), or lost when left alone, the defeat offer declined
// and the revival then bought on the result screen with a stone, all by the remote's keys.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "engine/support/ScratchDataDir.h"

namespace {

constexpr int OK = 164;
constexpr int BACK = 6;
constexpr int DOWN = 29;
constexpr int UP = 28;

class ResultScreen : public testing::Test {
  protected:
    std::string at(const std::string& name) const { return data.path() + "/" + name; }
    void run(const std::string& arguments) {
        const auto program = kelvane::test::runKelvane("--headless --fixed-step --seed 7 --start battle:1 " +
                                                       arguments + " --dump-state " + at("end.json"));
        ASSERT_EQ(program.status, 0) << program.output;
    }

    ke::test::ScratchDataDir data;
};

}  // namespace

TEST_F(ResultScreen, AWonLevelStoresItsStarAndGoldAndWaitsOnTheNextButton) {
    run("--script " + std::string(KE_TEST_DIR) +
        "/fixtures/game/scripts/battle1_keys.txt --screenshot-at 109:" + at("won.png"));
    const auto end = kelvane::test::readDump(at("end.json"));
    ASSERT_TRUE(end.is_object());
    ASSERT_TRUE(end.contains("result")) << end.dump();
    const auto& result = end["result"];
    EXPECT_EQ(result["type"], 0);
    EXPECT_EQ(result["stars"], 1) << result.dump();
    EXPECT_EQ(result["gold"], 255);
    EXPECT_EQ(result["levelStar"], 1);
    EXPECT_EQ(result["nextLevelStar"], 0) << "level 2 is open";
    EXPECT_EQ(result["focus"], "end_next");
    EXPECT_EQ(end["save"]["money"], 1200 + 255);
    EXPECT_TRUE(std::ifstream(at("won.png")).good());
}

TEST_F(ResultScreen, ALostLevelIsRevivedFromTheResultScreenWithAStone) {
    std::ofstream(at("lost.script")) << "185 key " << BACK << "\n186 key " << DOWN << "\n186.2 key " << UP
                                     << "\n186.4 dump " << at("lost.json") << "\n186.6 key " << OK << "\n";
    run("--frames " + std::to_string(60 * 188) + " --script " + at("lost.script"));
    const auto lost = kelvane::test::readDump(at("lost.json"));
    const auto end = kelvane::test::readDump(at("end.json"));
    ASSERT_TRUE(lost.is_object() && end.is_object());
    EXPECT_EQ(lost["awaiting"], "result:1") << lost.dump();
    EXPECT_EQ(lost["result"]["focus"], "btn_revival") << lost.dump();
    EXPECT_EQ(lost["result"]["stones"], "3");
    EXPECT_FALSE(end.contains("result")) << end.dump();
    EXPECT_EQ(end["awaiting"], "") << end.dump();
    EXPECT_EQ(end["crystalHp"], end["maxCrystalHp"]);
    EXPECT_EQ(end["save"]["props"][8], 2) << "a stone spent";
}
