// kelvane opens the pause list in a battle of level 1 with the remote's Back key, headless at a fixed
// step: the battle stands under it, Back continues it, and the list's leave button goes to the map.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

namespace {

constexpr int OK = 164;
constexpr int BACK = 6;
constexpr int RIGHT = 27;

class PauseListRun : public testing::Test {
  protected:
    std::string at(const std::string& name) const { return data.path() + "/" + name; }

    ke::test::ScratchDataDir data;
    // Members are built in declaration order, so the data folder is in place before the returning
    // player's save is written into it.
    kelvane::test::ReturningPlayer returning;
};

}  // namespace

TEST_F(PauseListRun, BackPausesAndContinuesTheBattleAndTheLeaveButtonGoesToTheMap) {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before kelvane reads it. The dumps at 3.8 and 6.8 lie three seconds apart under the list,
    // and the one at 10 comes three seconds after Back at 7, long enough for a running clock to
    // show a change.
    std::ofstream(at("pause.script"))
        << "3 key " << BACK << "\n3.8 dump " << at("open.json") << "\n3.8 screenshot " << at("open.png")
        << "\n6.8 dump " << at("stood.json") << "\n7 key " << BACK << "\n10 dump " << at("continued.json")
        << "\n10.2 key " << BACK << "\n11 key " << RIGHT << "\n11.2 key " << RIGHT << "\n11.4 screenshot "
        << at("leave.png") << "\n11.6 key " << OK << "\n13 quit\n";
    // With no --frames bound here, the run relies on the script's quit at 13.
    const auto program =
        kelvane::test::runKelvane("--headless --fixed-step --seed 7 --start battle:1 --script " +
                                  at("pause.script") + " --dump-state " + at("end.json"));
    ASSERT_EQ(program.status, 0) << program.output;

    const auto open = kelvane::test::readDump(at("open.json"));
    const auto stood = kelvane::test::readDump(at("stood.json"));
    const auto continued = kelvane::test::readDump(at("continued.json"));
    // A missing dump reads as null and a malformed one as a discarded value; neither is an object,
    // so the test stops before indexing them.
    ASSERT_TRUE(open.is_object() && stood.is_object() && continued.is_object()) << program.output;
    EXPECT_EQ(open["clock"], stood["clock"]) << "the battle stands while the list is up";
    EXPECT_NE(continued["clock"], stood["clock"]) << "Back continued the battle";
    EXPECT_EQ(continued["timeScale"], 1.0);
    // Only the screenshots' existence is checked, not their pixels.
    EXPECT_TRUE(std::ifstream(at("open.png")).good());
    EXPECT_TRUE(std::ifstream(at("leave.png")).good());

    const auto map = kelvane::test::readDump(at("end.json"));
    ASSERT_TRUE(map.is_object());
    EXPECT_EQ(map["scene"], "LevelMapScene") << map.dump();
}
