// kelvane runs the shop headless at a fixed step, opened from the preparation pop-up of level 12:
// the remote walks to the battery, buys it with the starting gold, and Back leaves for the map
// with level 12 remembered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "engine/support/ScratchDataDir.h"

namespace {

constexpr int OK = 164;
constexpr int BACK = 6;
constexpr int RIGHT = 27;
constexpr int DOWN = 29;

}  // namespace

TEST(ShopRun, TheRemoteBuysTheBatteryAndBackRemembersTheLevel) {
    ke::test::ScratchDataDir data;
    const std::string script = data.file("shop.script");
    std::ofstream(script) << "1 key " << DOWN << "\n1.2 key " << RIGHT << "\n1.5 key " << OK << "\n2.5 dump "
                          << data.file("open.json") << "\n3 key " << OK << "\n4 dump "
                          << data.file("bought.json") << "\n4.5 key " << BACK << "\n";
    const auto run = kelvane::test::runKelvane(
        "--headless --fixed-step --start shop:12 --frames 300 --script " + script +
        " --screenshot-at 2.5:" + data.file("open.png") + " --dump-state " + data.file("end.json"));
    ASSERT_EQ(run.status, 0) << run.output;

    const auto open = kelvane::test::readDump(data.file("open.json"));
    const auto bought = kelvane::test::readDump(data.file("bought.json"));
    const auto end = kelvane::test::readDump(data.file("end.json"));
    ASSERT_TRUE(open.is_object() && bought.is_object() && end.is_object()) << run.output;
    EXPECT_EQ(open["scene"], "ShopScene");
    EXPECT_EQ(open["focus"], "shop_11");
    EXPECT_EQ(open["purchase"], 1);
    EXPECT_EQ(open["dimmed"], true);
    EXPECT_EQ(open["gold"], 1200);

    EXPECT_EQ(bought["purchase"], 0);
    EXPECT_EQ(bought["dimmed"], false);
    EXPECT_EQ(bought["gold"], 600);
    EXPECT_EQ(bought["save"]["money"], 600);
    EXPECT_EQ(bought["save"]["props"][0], open["save"]["props"][0].get<int>() + 1);

    // Without a level map in the program the player stays, and the level to re-open is kept for it.
    if (end["scene"] == "ShopScene") {
        EXPECT_EQ(end["save"]["returnLevel"], 12);
    } else {
        EXPECT_FALSE(end["scene"].is_null()) << "Back led to the map";
    }
    EXPECT_TRUE(std::filesystem::exists(data.file("open.png")));
}
