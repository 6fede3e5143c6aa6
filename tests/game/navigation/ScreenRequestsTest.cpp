/*
 * Checks the text form of screen requests in both directions. textOf writes a request as a screen
 * name with its fields after colons, and requestFrom reads such a text into an optional that stays
 * empty when the text does not fit the type. One test pins the exact wording and sends some
 * requests through both functions; the other lists texts that must be refused.
 */
#include "game/navigation/ScreenRequests.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each request written as text reads back as itself.
template <class Request>
std::string roundTrip(const Request& request) {
    const std::string text = textOf(request);
    // Going back through text means the request types need no equality operator. A failed read is
    // reported with its text, and the optional is opened only when it holds a request.
    const std::optional<Request> back = requestFrom<Request>(text);
    EXPECT_TRUE(back) << text;
    return back ? textOf(*back) : "";
}

// Fields at their defaults are left out, but flags come as a group: level 12 with openPreparation
// gives map:12:1:0, where the last digit is fromResult. openUnlockPack adds a further field only
// when it is set. In battle:3:1:0:0:1 the first flag is addTime and the last addCrystal, with the
// two energy flags between them.
TEST(ScreenRequests, EachRequestIsWrittenAsTheTextItIsReadFrom) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {textOf(TitleRequest{}), "title"},
        {textOf(LevelMapRequest{.level = 12, .openPreparation = true}), "map:12:1:0"},
        {textOf(LevelMapRequest{.level = 51, .fromResult = true}), "map:51:0:1"},
        {textOf(LevelMapRequest{.level = 9, .fromResult = true, .openUnlockPack = true}), "map:9:0:1:1"},
        {textOf(LevelMapRequest{}), "map"},
        {textOf(BattleRequest{.level = 3}), "battle:3"},
        {textOf(BattleRequest{.level = 3, .addTime = true, .addCrystal = true}), "battle:3:1:0:0:1"},
        {textOf(ShopRequest{2}), "shop:2"},
        {textOf(StrengthenRequest{Origin::FROM_RESULT}), "strengthen:-1"},
        {textOf(CardDrawRequest{}), "draw:0"},
        {textOf(PreparationRequest{12}), "preparation:12"},
        {textOf(PurchaseRequest{.kind = 3}), "purchase:3"},
        {textOf(PurchaseRequest{.kind = 4, .price = 2000}), "purchase:4:2000"},
        {textOf(NoticeBoardRequest{}), "board"},
        {textOf(PackRequest{2}), "pack:2"},
        {textOf(ResultRequest{1}), "result:1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);

    EXPECT_EQ(roundTrip(LevelMapRequest{.level = 9, .fromResult = true, .openUnlockPack = true}),
              "map:9:0:1:1");
    EXPECT_EQ(roundTrip(LevelMapRequest{}), "map");
    EXPECT_EQ(roundTrip(BattleRequest{.level = 100, .addEnergy = true, .addEnergyUp = true}),
              "battle:100:0:1:1:0");
    EXPECT_EQ(roundTrip(ShopRequest{Origin::FROM_RESULT}), "shop:-1");
    EXPECT_EQ(roundTrip(PurchaseRequest{.kind = 4, .price = 2000}), "purchase:4:2000");
    EXPECT_EQ(roundTrip(PreparationRequest{1}), "preparation:1");
}

TEST(ScreenRequests, TextThatNamesNoScreenIsRefused) {
    // Levels run from 1 to 100 and flags are 0 or 1. A group of flags must be complete, so map:3:1
    // has too few and map:3:1:0:1:1 too many. A number must fill its whole field, which rules out
    // 12x.
    for (const char* text : {"map:0",
                             "map:101",
                             "map:x",
                             "map:3:2:0",
                             "map:3:1",
                             "map:3:1:0:1:1",
                             "map:3::0",
                             "map:-4",
                             "battle:0",
                             "battle:1x",
                             "battle:",
                             "battle:3:1",
                             "battle:3:1:0:0:2",
                             "shop:101",
                             "shop:-2",
                             "shop:12x",
                             "strengthen:x",
                             "title:1",
                             "board:1",
                             "preparation:",
                             "purchase:x",
                             "purchase:4:-1",
                             "draw:x",
                             "shops:1",
                             ""}) {
        SCOPED_TRACE(text);
        // Each text is tried on all nine types, so a reader that accepts another screen's text
        // fails as well.
        EXPECT_FALSE(requestFrom<LevelMapRequest>(text));
        EXPECT_FALSE(requestFrom<BattleRequest>(text));
        EXPECT_FALSE(requestFrom<ShopRequest>(text));
        EXPECT_FALSE(requestFrom<StrengthenRequest>(text));
        EXPECT_FALSE(requestFrom<TitleRequest>(text));
        EXPECT_FALSE(requestFrom<NoticeBoardRequest>(text));
        EXPECT_FALSE(requestFrom<PreparationRequest>(text));
        EXPECT_FALSE(requestFrom<PurchaseRequest>(text));
        EXPECT_FALSE(requestFrom<CardDrawRequest>(text));
    }
    // A bare name is enough and gives the default origin. The ASSERT ends the test before an empty
    // optional could be opened.
    ASSERT_TRUE(requestFrom<ShopRequest>("shop"));
    EXPECT_EQ(requestFrom<ShopRequest>("shop")->origin, Origin::FROM_MAP);
    ASSERT_TRUE(requestFrom<StrengthenRequest>("strengthen:100"));
    EXPECT_EQ(requestFrom<StrengthenRequest>("strengthen:100")->origin, 100);
}

}  // namespace
