// kelvane plays the battle's packs with the remote's keys, headless at a fixed step: level 1 left
// alone with seed 7 loses its crystal at about 170 s and offers a revival; the time button offers a
// minute at once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

namespace {

constexpr int OK = 164;
constexpr int BACK = 6;

class PackBattle : public testing::Test {
  protected:
    // Runs `level` with the script's lines, then dumps at each of the given times into dumps 1, 2, ...
    nlohmann::json runUntilDump(int level, int frames, const std::string& lines) {
        const std::string script = data.path() + "/pack.script";
        std::ofstream(script) << lines;
        const std::string dump = data.path() + "/end.json";
        const auto run = kelvane::test::runKelvane(
            "--headless --fixed-step --seed 7 --start battle:" + std::to_string(level) + " --frames " +
            std::to_string(frames) + " --script " + script + " --dump-state " + dump);
        EXPECT_EQ(run.status, 0) << run.output;
        return kelvane::test::readDump(dump);
    }
    std::string at(const std::string& name) const { return data.path() + "/" + name; }

    ke::test::ScratchDataDir data;
    kelvane::test::ReturningPlayer returning;
};

}  // namespace

TEST_F(PackBattle, TheDefeatOfferConfirmedRevivesAndTheBattleGoesOn) {
    const auto end = runUntilDump(1, 60 * 200,
                                  "180 dump " + at("offer.json") + "\n185 key " + std::to_string(OK) +
                                      "\n186 dump " + at("revived.json") + "\n");
    const auto offer = kelvane::test::readDump(at("offer.json"));
    const auto revived = kelvane::test::readDump(at("revived.json"));
    ASSERT_TRUE(offer.is_object() && revived.is_object() && end.is_object());
    EXPECT_EQ(offer["awaiting"], "pack:2") << offer.dump();
    EXPECT_EQ(offer["crystalHp"], 0);
    EXPECT_EQ(revived["awaiting"], "") << revived.dump();
    EXPECT_EQ(revived["crystalHp"], revived["maxCrystalHp"]);
    EXPECT_EQ(revived["save"]["props"], offer["save"]["props"]) << "the stone is not spent";
    EXPECT_NE(end["clock"], revived["clock"]) << "the clock runs again";
    EXPECT_EQ(end["clock"].get<std::string>().substr(0, 2), "2:");
}

TEST_F(PackBattle, TheDefeatOfferDeclinedEndsTheLevel) {
    const auto end = runUntilDump(1, 60 * 187, "185 key " + std::to_string(BACK) + "\n");
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["awaiting"], "result:1") << end.dump();
}

TEST_F(PackBattle, TheAddTimePackTakesATimeItemForAMinute) {
    // The time button at (88, 920); the pack slides in, then OK confirms.
    const auto end = runUntilDump(3, 60 * 6,
                                  "3.0 touch-down 88 920\n3.05 touch-up 88 920\n3.5 dump " +
                                      at("offer.json") + "\n4.5 key " + std::to_string(OK) + "\n");
    const auto offer = kelvane::test::readDump(at("offer.json"));
    ASSERT_TRUE(offer.is_object() && end.is_object());
    EXPECT_EQ(offer["awaiting"], "pack:3");
    EXPECT_EQ(end["awaiting"], "");
    const auto minutes = [](const nlohmann::json& state) {
        return state["clock"].get<std::string>()[0] - '0';
    };
    EXPECT_EQ(minutes(end), minutes(offer) + 1) << offer["clock"] << " then " << end["clock"];
    EXPECT_EQ(end["save"]["props"][3], offer["save"]["props"][3].get<int>() - 1) << end.dump();
}
