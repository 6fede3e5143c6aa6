// kelvane plays the card draw with the remote's keys, headless at a fixed step: a single card with
// the starting gold, then a sheet paid with the gold pack the screen offers, then Back to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "KelvaneRun.h"
#include "engine/support/ScratchDataDir.h"

namespace {

constexpr int OK = 164;
constexpr int RIGHT = 27;
constexpr int BACK = 6;

// Takes the numbers 72 to 75 and 86, both ends included: 75 counts, 76 does not. The sheet has to
// contain at least one of them.
bool isRare(int number) {
    return (number >= 72 && number <= 75) || number == 86;
}

TEST(CardDrawRun, ASingleCardThenASheetBoughtWithTheGoldPack) {
    ke::test::ScratchDataDir data;
    const auto at = [&](const std::string& name) { return data.path() + "/" + name; };
    // std::to_string writes six decimals, so key(2.5, RIGHT) becomes the line "2.500000 key 27".
    const auto key = [](double seconds, int code) {
        return std::to_string(seconds) + " key " + std::to_string(code) + "\n";
    };
    // The dumps split the run into stages. OK at 1 s draws the single card, which `one` shows at 2
    // s. The four keys from 2.5 s to 3.2 s take that card and ask for a sheet, so `pack` at 4 s
    // finds the offer up. The two OKs after it buy the gold and draw the sheet, seen at 8 s.
    // Moving a key across a dump time changes what that dump shows.
    std::ofstream(at("draw.script")) << key(1, OK) << "2 dump " << at("one.json") << "\n"
                                     << "2 screenshot " << at("one.png") << "\n"
                                     << key(2.5, RIGHT) << key(2.7, OK) << key(3, RIGHT) << key(3.2, OK)
                                     << "4 dump " << at("pack.json") << "\n"
                                     << key(4.2, OK) << key(5, OK) << "8 dump " << at("sheet.json") << "\n"
                                     << "8 screenshot " << at("sheet.png") << "\n"
                                     << key(9, BACK);
    // At sixty frames a second, 600 frames are ten seconds, which leaves one second after Back at
    // 9 s for the map to appear.
    const auto run =
        kelvane::test::runKelvane("--headless --fixed-step --seed 3 --start draw:0 --frames 600 --script " +
                                  at("draw.script") + " --dump-state " + at("end.json"));
    ASSERT_EQ(run.status, 0) << run.output;

    const auto one = kelvane::test::readDump(at("one.json"));
    const auto pack = kelvane::test::readDump(at("pack.json"));
    const auto sheet = kelvane::test::readDump(at("sheet.json"));
    const auto end = kelvane::test::readDump(at("end.json"));
    // The expectations below index these by key, and nlohmann throws when a const null is indexed
    // so; stopping here shows the program's output instead.
    ASSERT_TRUE(one.is_object() && pack.is_object() && sheet.is_object() && end.is_object()) << run.output;

    EXPECT_EQ(one["scene"], "CardScene");
    EXPECT_EQ(one["drawMode"], 1);
    EXPECT_EQ(one["cards"].size(), 1u);
    // A single draw costs 1000 of the 1200 gold at the start, which leaves the 200 used in `paid`
    // below.
    EXPECT_EQ(one["save"]["money"], 1200 - 1000);
    EXPECT_EQ(one["focus"], "anagin_anniu");
    EXPECT_TRUE(one["takeShown"].get<bool>());

    // Taken: the single card's gold is paid; 8100 is still out of reach, so the gold pack is up.
    const int paid = 200 + one["pendingGold"].get<int>();
    EXPECT_EQ(pack["drawMode"], 0);
    EXPECT_EQ(pack["save"]["money"], paid);
    EXPECT_EQ(pack["focus"], "shilian_anniu");

    EXPECT_EQ(sheet["drawMode"], 10);
    // A sheet deals nine cards although its mode is 10.
    ASSERT_EQ(sheet["cards"].size(), 9u);
    const auto cards = sheet["cards"].get<std::vector<int>>();
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), isRare)) << sheet.dump();
    // If the single card paid 500, `paid` is 700 and the sheet leaves 700 + 10000 - 8100 = 2600.
    // The card's own gold is read from the dump, so the sum holds whichever card the seed gives.
    EXPECT_EQ(sheet["save"]["money"], paid + 10000 - 8100);
    EXPECT_EQ(sheet["counter"], sheet["save"]["money"]) << "the table's gold is not on the counter yet";

    EXPECT_EQ(end["scene"], "LevelMapScene") << "Back leads to the map";
    // file_size throws when the file is missing, so these lines also prove that both screenshots
    // were written.
    EXPECT_GT(std::filesystem::file_size(at("one.png")), 10000u);
    EXPECT_GT(std::filesystem::file_size(at("sheet.png")), 10000u);
}

TEST(CardDrawRun, TheMapsCardButtonLeadsHereAndBackLeadsToTheMap) {
    ke::test::ScratchDataDir data;
    const auto at = [&](const std::string& name) { return data.path() + "/" + name; };
    // The map's card button sits at the top right; the map fades over 1 s, the way back moves in 0.3 s.
    std::ofstream(at("loop.script")) << "1 touch-down 440 910\n1.05 touch-up 440 910\n"
                                     << "3 dump " << at("card.json") << "\n"
                                     << "3.5 key " << BACK << "\n";
    // 300 frames last five seconds, so Back at 3.5 s has 1.5 s to finish the move to the map.
    const auto run = kelvane::test::runKelvane(
        "--headless --fixed-step --seed 5 --start map:1:0:0 --frames 300 --script " + at("loop.script") +
        " --dump-state " + at("end.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    const auto card = kelvane::test::readDump(at("card.json"));
    const auto end = kelvane::test::readDump(at("end.json"));
    ASSERT_TRUE(card.is_object() && end.is_object()) << run.output;
    EXPECT_EQ(card["scene"], "CardScene");
    EXPECT_EQ(card["counter"], card["save"]["money"]);
    EXPECT_EQ(end["scene"], "LevelMapScene") << end.dump();
    EXPECT_EQ(end["node"], 1);
}

}  // namespace
