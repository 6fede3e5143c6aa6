// kelvane ends level 1 and shows the result screen, headless at a fixed step with seed 7: won with the
// checked-in key script (one star, the crystal's), or lost when left alone, the defeat offer declined
// and the revival then bought on the result screen with a stone, all by the remote's keys. The lost
// runs wait for the defeat offer itself, not for a time, so they hold however hard level 1 becomes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

namespace {

constexpr int OK = 164;
constexpr int BACK = 6;
constexpr int DOWN = 29;
constexpr int UP = 28;
// Level 1 left alone ends at the defeat offer; a bound far past any clock keeps a broken run finite.
constexpr const char* UNTIL_DEFEAT_OFFER = "0 until awaiting pack:2\n";
constexpr int LONGEST_RUN = 60 * 600;

class ResultScreen : public testing::Test {
  protected:
    std::string at(const std::string& name) const { return data.path() + "/" + name; }
    void run(const std::string& arguments) {
        const auto program = kelvane::test::runKelvane("--headless --fixed-step --seed 7 --start battle:1 " +
                                                       arguments + " --dump-state " + at("end.json"));
        ASSERT_EQ(program.status, 0) << program.output;
    }

    ke::test::ScratchDataDir data;
    kelvane::test::ReturningPlayer returning;
};

}  // namespace

TEST_F(ResultScreen, AWonLevelStoresItsStarAndGoldAndItsNextButtonLeadsToTheMap) {
    // The checked-in win, without its quit: the result shows, then OK on the focused next button.
    std::ifstream win(std::string(KE_TEST_DIR) + "/fixtures/game/scripts/battle1_keys.txt");
    std::ofstream script(at("won.script"));
    for (std::string line; std::getline(win, line);) {
        if (line.find("quit") == std::string::npos) script << line << "\n";
    }
    script << "109 dump " << at("won.json") << "\n109 screenshot " << at("won.png") << "\n109.5 key " << OK
           << "\n112 quit\n";
    script.close();
    run("--script " + at("won.script"));

    const auto won = kelvane::test::readDump(at("won.json"));
    ASSERT_TRUE(won.is_object());
    ASSERT_TRUE(won.contains("result")) << won.dump();
    const auto& result = won["result"];
    EXPECT_EQ(result["type"], 0);
    EXPECT_EQ(result["stars"], 1) << result.dump();
    EXPECT_EQ(result["gold"], 255);
    EXPECT_EQ(result["levelStar"], 1);
    EXPECT_EQ(result["nextLevelStar"], 0) << "level 2 is open";
    EXPECT_EQ(result["focus"], "end_next");
    EXPECT_EQ(won["save"]["money"], 1200 + 255);
    EXPECT_TRUE(std::ifstream(at("won.png")).good());

    const auto map = kelvane::test::readDump(at("end.json"));
    ASSERT_TRUE(map.is_object());
    EXPECT_EQ(map["scene"], "LevelMapScene") << map.dump();
    EXPECT_EQ(map["node"], 2) << map.dump();
    EXPECT_EQ(map["results"][0], 1);
    EXPECT_EQ(map["results"][1], 0);
}

TEST_F(ResultScreen, ALostLevelIsRevivedFromTheResultScreenWithAStone) {
    std::ofstream(at("lost.script")) << UNTIL_DEFEAT_OFFER << "0.5 key " << BACK << "\n1.5 key " << DOWN
                                     << "\n1.7 key " << UP << "\n1.9 dump " << at("lost.json") << "\n2.1 key "
                                     << OK << "\n3 quit\n";
    run("--frames " + std::to_string(LONGEST_RUN) + " --script " + at("lost.script"));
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

TEST_F(ResultScreen, TheLostScreensShopButtonOpensTheShop) {
    std::ofstream(at("shop.script")) << UNTIL_DEFEAT_OFFER << "0.5 key " << BACK << "\n1.5 key " << DOWN
                                     << "\n1.7 key " << OK << "\n3 quit\n";
    run("--frames " + std::to_string(LONGEST_RUN) + " --script " + at("shop.script"));
    const auto end = kelvane::test::readDump(at("end.json"));
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["scene"], "ShopScene") << end.dump();
}
