// kelvane played with touches alone, headless at a fixed step: every pop-up, pack and screen that
// once closed only with the Back key is left through its cross, the map goes home to the title,
// and the parting gift's cross ends the game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

namespace {

// Design points, y up. The crosses sit at the top right of their panels.
struct Point {
    int x, y;
};
// The points are fixed positions on the 540 by 960 design area, so a button moved in the game
// needs its point moved here too.
constexpr Point SETTINGS{120, 890};
constexpr Point HELP{322, 883};
constexpr Point DIALOG_CROSS{478, 628};
constexpr Point LEVEL_SET_1{124, 210};
constexpr Point UNLOCK{110, 50};
constexpr Point BOOSTS{270, 50};
constexpr Point OFFER{430, 50};
// One point serves the cross of the offer, unlock, daily pass, gold and parting gift packs, so the
// test also relies on them all having their cross in the same place.
constexpr Point PACK_CROSS{498, 758};
constexpr Point BOARD_DAILY_PASS{140, 700};
constexpr Point BOARD_CROSS{500, 790};
constexpr Point CARDS{440, 910};
constexpr Point DRAW_ONE{160, 240};
constexpr Point DRAW_SHEET{380, 240};
constexpr Point CARD_CROSS{490, 810};
constexpr Point HOME{52, 780};
constexpr Point EXIT{490, 890};
constexpr Point SHOP_TIME_ITEM{120, 450};
constexpr Point PURCHASE_CROSS{455, 706};

// Lets a test write its input as timed steps. tap and dump append lines to `script`, play saves
// them and runs the game once, and state then reads a dump back by the name it was given. Nothing
// happens in the game until play, so state has results to read after that call alone. The final
// state is stored under the name "end".
class CloseByTouchRun : public testing::Test {
  protected:
    std::string at(const std::string& name) const { return data.path() + "/" + name; }

    // A tap at `seconds`, the finger up three frames later.
    void tap(double seconds, Point p) {
        // tap(1.0, SETTINGS) gives "1 touch-down 120 890" and "1.05 touch-up 120 890"; 0.05 s is
        // three frames at sixty a second.
        script << seconds << " touch-down " << p.x << " " << p.y << "\n"
               << seconds + 0.05 << " touch-up " << p.x << " " << p.y << "\n";
    }
    void dump(double seconds, const std::string& name) {
        script << seconds << " dump " << at(name + ".json") << "\n";
    }
    kelvane::test::ProgramRun play(const std::string& options) {
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the game opens it.
        std::ofstream(at("touch.script")) << script.str();
        return kelvane::test::runKelvane("--headless --fixed-step --seed 7 " + options + " --script " +
                                         at("touch.script") + " --dump-state " + at("end.json"));
    }
    nlohmann::json state(const std::string& name) const {
        return kelvane::test::readDump(at(name + ".json"));
    }

    // Members are constructed in the order they are declared, so the scratch folder exists before
    // `returning` is set up and outlives it.
    ke::test::ScratchDataDir data;
    kelvane::test::ReturningPlayer returning{"firstgame", "isguide", "isguide_enter", "isguide_gate"};
    std::ostringstream script;
};

}  // namespace

TEST_F(CloseByTouchRun, FromTheTitleThroughEveryPopUpOfTheMapAndTheCardDrawBackToTheTitleAndOut) {
    // Each tap is followed by a dump before the next tap, with time between them for the pop-up or
    // screen to settle. The steps form one chain: a cross that fails to close its pop-up leaves
    // the later taps on the wrong screen, so the first failing expectation is the one to look at.
    tap(1.0, SETTINGS);
    tap(1.5, HELP);
    dump(2.2, "help");
    tap(2.4, DIALOG_CROSS);
    dump(3.0, "helpClosed");

    tap(3.2, LEVEL_SET_1);
    dump(4.0, "map");
    tap(4.2, OFFER);
    dump(4.8, "offer");
    tap(5.0, PACK_CROSS);
    dump(5.6, "offerClosed");
    tap(5.8, UNLOCK);
    dump(6.4, "unlock");
    tap(6.6, PACK_CROSS);
    dump(7.2, "unlockClosed");

    tap(7.4, BOOSTS);
    dump(8.0, "board");
    tap(8.2, BOARD_DAILY_PASS);
    dump(8.8, "boardPack");
    tap(9.0, PACK_CROSS);
    dump(9.6, "boardPackClosed");
    tap(9.8, BOARD_CROSS);
    dump(10.4, "boardClosed");

    tap(10.6, CARDS);
    dump(12.0, "cards");
    tap(12.2, DRAW_SHEET);
    dump(12.8, "goldPack");
    tap(13.0, PACK_CROSS);
    dump(13.6, "goldPackClosed");
    // The usual wait is cut short here. The draw starts at 13.8 s, the dump at 13.95 s catches it
    // under way and the cross is tapped at 14 s.
    tap(13.8, DRAW_ONE);
    dump(13.95, "dealing");
    tap(14.0, CARD_CROSS);
    dump(14.6, "backOnMap");

    tap(15.0, HOME);
    dump(16.4, "title");
    tap(16.6, EXIT);
    dump(17.2, "gift");
    tap(17.4, PACK_CROSS);
    // 1500 frames are 25 seconds, well past the last tap at 17.4 s, so the game has to end through
    // the gift's cross and not by running out of frames.
    const auto run = play("--frames 1500");
    ASSERT_EQ(run.status, 0) << run.output;

    const auto help = state("help");
    ASSERT_TRUE(help.is_object()) << run.output;
    EXPECT_EQ(help["scene"], "WelcometoGame");
    // Comparing the whole array proves that this pack is up and that no other is open with it.
    EXPECT_EQ(help["packs"], nlohmann::json::array({19}));
    const auto helpClosed = state("helpClosed");
    EXPECT_EQ(helpClosed["packs"], nlohmann::json::array());
    EXPECT_EQ(helpClosed["guide"], false) << "declined: no tutorial";

    const auto map = state("map");
    ASSERT_TRUE(map.is_object()) << run.output;
    EXPECT_EQ(map["scene"], "LevelMapScene");
    struct Offer {
        const char* shown;
        const char* closed;
        int kind;
    };
    // Both packs follow the same pattern on the map: exactly one pack of the given kind while
    // shown, none once its cross is tapped.
    for (const Offer& offer : {Offer{"offer", "offerClosed", 6}, Offer{"unlock", "unlockClosed", 4}}) {
        SCOPED_TRACE(offer.shown);
        EXPECT_EQ(state(offer.shown)["packs"], nlohmann::json::array({offer.kind}));
        EXPECT_EQ(state(offer.closed)["packs"], nlohmann::json::array());
    }
    // `results` counts from zero, so index 1 is level 2.
    EXPECT_EQ(state("unlockClosed")["results"][1], 5) << "declined: level 2 stays locked";

    EXPECT_EQ(state("board")["board"], true);
    // Packs opened from the board are listed in `boardPacks`, apart from the `packs` used for the
    // other screens.
    EXPECT_EQ(state("boardPack")["boardPacks"], nlohmann::json::array({13}));
    const auto boardPackClosed = state("boardPackClosed");
    EXPECT_EQ(boardPackClosed["board"], true) << "the pack's cross closes the pack alone";
    EXPECT_EQ(boardPackClosed["boardPacks"], nlohmann::json::array());
    EXPECT_EQ(state("boardClosed")["board"], false);
    EXPECT_EQ(state("boardClosed")["scene"], "LevelMapScene");

    const auto cards = state("cards");
    ASSERT_TRUE(cards.is_object()) << run.output;
    EXPECT_EQ(cards["scene"], "CardScene");
    // Remembered before the gold pack opens, so that declining it can be compared with the real
    // balance and not with a fixed number.
    const int gold = cards["save"]["money"].get<int>();
    EXPECT_EQ(state("goldPack")["packs"], nlohmann::json::array({8})) << "too little gold for a sheet";
    const auto goldPackClosed = state("goldPackClosed");
    EXPECT_EQ(goldPackClosed["packs"], nlohmann::json::array());
    EXPECT_EQ(goldPackClosed["save"]["money"], gold) << "declined: no gold granted";
    const auto dealing = state("dealing");
    // Proves that the draw had begun before the cross was tapped; without it, leaving an idle card
    // screen would pass as well.
    EXPECT_EQ(dealing["drawMode"], 1);
    EXPECT_EQ(dealing["focusShown"], false);
    const auto backOnMap = state("backOnMap");
    EXPECT_EQ(backOnMap["scene"], "LevelMapScene") << "the card draw's cross leaves while the card flies";

    const auto title = state("title");
    ASSERT_TRUE(title.is_object()) << run.output;
    EXPECT_EQ(title["scene"], "WelcometoGame") << "the map's home button";
    EXPECT_EQ(state("gift")["packs"], nlohmann::json::array({1}));
    // A run that used up its frames would still have a scene in its final state, so null tells the
    // two endings apart.
    EXPECT_TRUE(state("end")["scene"].is_null()) << "the gift's cross ends the game long before frame 1500";
}

TEST_F(CloseByTouchRun, ThePurchasePopUpClosesWithItsCrossAndTheShopStays) {
    tap(1.0, SHOP_TIME_ITEM);
    dump(1.6, "purchase");
    tap(1.8, PURCHASE_CROSS);
    dump(2.4, "closed");
    // 180 frames are three seconds, enough for the last dump at 2.4 s.
    const auto run = play("--start shop --frames 180");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto purchase = state("purchase");
    const auto closed = state("closed");
    ASSERT_TRUE(purchase.is_object() && closed.is_object()) << run.output;
    // `purchase` is 4 while the pop-up for this item is open and 0 once it is closed.
    EXPECT_EQ(purchase["purchase"], 4);
    EXPECT_EQ(purchase["dimmed"], true);
    EXPECT_EQ(closed["scene"], "ShopScene");
    EXPECT_EQ(closed["purchase"], 0);
    EXPECT_EQ(closed["dimmed"], false);
    EXPECT_EQ(closed["save"]["money"], purchase["save"]["money"]) << "closing buys nothing";
}
