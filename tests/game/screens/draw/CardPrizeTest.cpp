// The prize table and the sheet's guaranteed rare card, on the process-wide generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "game/player/Userdata.h"
#include "game/screens/draw/CardPrize.h"
#include "game/screens/draw/CardSheet.h"
#include "game/support/GameStoreTest.h"

namespace {

// One row of the prize table: the first two fields go into CardPrize::of, the others are what the
// prize must then show and store.
struct PrizeCase {
    int number;
    bool unlimitedStamina;
    const char* picture;
    int amount;
    bool showsCount;
    bool rare;
    const char* key;  // the save key the prize raises, or "" for gold
};

// The rows sit on the edges where the prize changes, such as 53 and 54, or 85 and 86. Numbers 76
// and 85 come twice because the stamina flag turns their prop8 into gold; 86 comes twice to show
// that the flag leaves it alone.
const PrizeCase PRIZES[] = {
    {0, false, "prop1.png", 2, true, false, "prop1"},
    {17, false, "prop1.png", 2, true, false, "prop1"},
    {18, false, "prop2.png", 2, true, false, "prop2"},
    {53, false, "prop3.png", 2, true, false, "prop3"},
    {54, false, "prop4.png", 1, false, false, "prop4"},
    {71, false, "prop4.png", 1, false, false, "prop4"},
    {72, false, "prop5.png", 2, true, true, "prop5"},
    {73, false, "prop5.png", 2, true, true, "prop5"},
    {74, false, "strengthen_point1.png", 1, false, true, "chip1"},
    {75, false, "strengthen_point2.png", 1, false, true, "chip2"},
    {76, false, "prop8.png", 10, true, false, "prop8"},
    {85, false, "prop8.png", 10, true, false, "prop8"},
    {76, true, "str_money.png", 500, true, false, ""},
    {85, true, "str_money.png", 500, true, false, ""},
    {86, false, "prop9.png", 1, false, true, "prop9"},
    {86, true, "prop9.png", 1, false, true, "prop9"},
    {87, false, "str_money.png", 500, true, false, ""},
    {199, false, "str_money.png", 500, true, false, ""},
};

class CardPrizeTest : public GameStoreTest {};

TEST_F(CardPrizeTest, EachNumberGivesItsPrizeAndStoresItAtOnce) {
    for (const PrizeCase& c : PRIZES) {
        SCOPED_TRACE("number " + std::to_string(c.number) + (c.unlimitedStamina ? " unlimited" : ""));
        Userdata& save = *Userdata::sharedUserdata();
        const CardPrize prize = CardPrize::of(c.number, c.unlimitedStamina);
        EXPECT_STREQ(prize.picture, c.picture);
        EXPECT_EQ(prize.amount, c.amount);
        EXPECT_EQ(prize.showsCount, c.showsCount);
        EXPECT_EQ(prize.rare, c.rare);
        // isRare gets the number without the stamina flag, so a prize's rarity must not depend on
        // that flag.
        EXPECT_EQ(CardPrize::isRare(c.number), c.rare);

        const std::string key = c.key;
        // Picks the save field from the key: "chip2" starts with c and has 2 at index 4, giving
        // save.chip[2]. It reads one digit and needs a key of five characters, so callers check
        // for an empty key first.
        auto field = [&]() -> int& {
            return key[0] == 'c' ? save.chip[key[4] - '0'] : save.prop[key[4] - '0'];
        };
        const int before = key.empty() ? 0 : field();
        const int moneyBefore = save.money;
        // Starting at 100 instead of 0 shows that apply adds to the pending gold and does not
        // overwrite it: a 500 prize must leave 600.
        int pending = 100;
        prize.apply(save, pending);
        EXPECT_EQ(save.money, moneyBefore) << "gold waits until the cards are taken";
        if (key.empty()) {
            EXPECT_EQ(pending, 100 + c.amount);
        } else {
            EXPECT_EQ(pending, 100);
            EXPECT_EQ(field(), before + c.amount);
            // The default of -1 makes an unwritten key differ from a stored count.
            EXPECT_EQ(ke::UserDefault::getInstance()->getIntegerForKey(key, -1), field())
                << "field and key together";
        }
    }
}

// With the flag off, the rare numbers are 72 to 75 and 86, stamina is 76 to 85, and gold runs from
// 87 to 199, which makes 113.
TEST_F(CardPrizeTest, TheOddsFollowTheTable) {
    int rare = 0, gold = 0, stamina = 0;
    for (int number = 0; number < CardPrize::NUMBERS; ++number) {
        const CardPrize prize = CardPrize::of(number, false);
        rare += prize.rare;
        gold += prize.kind == CardPrize::Kind::Gold;
        stamina += prize.kind == CardPrize::Kind::Prop && prize.slot == 8;
    }
    EXPECT_EQ(rare, 5);
    EXPECT_EQ(gold, 113);
    EXPECT_EQ(stamina, 10);
}

// Of ten equal values of e, one gives 86, two give 73, three give 74 and four give 75. Number 72
// is rare too but is not among them.
TEST(CardSheetTest, TheGuaranteedRarePrizeFollowsItsOdds) {
    const int expected[10] = {86, 73, 73, 74, 74, 74, 75, 75, 75, 75};
    for (int e = 0; e < 10; ++e) EXPECT_EQ(CardSheet::guaranteedRare(e), expected[e]) << "e = " << e;
}

// The first eight numbers come straight from the generator; what the ninth is depends on them.
std::vector<int> firstEight(long seed) {
    // Seeding first makes the run repeatable: the same seed before CardSheet::draw yields these
    // eight numbers again.
    srand48(seed);
    std::vector<int> numbers;
    for (int i = 0; i < 8; ++i) numbers.push_back(static_cast<int>(lrand48() % CardPrize::NUMBERS));
    return numbers;
}

TEST(CardSheetTest, EverySheetHoldsARarePrizeAndOnlyAShortSheetIsTopped) {
    int topped = 0, free = 0;
    std::set<int> guaranteedPlaces;
    for (long seed = 1; seed <= 400; ++seed) {
        std::vector<int> expected = firstEight(seed);
        const bool rareAmongEight = std::any_of(expected.begin(), expected.end(), CardPrize::isRare);
        srand48(seed);
        const auto sheet = CardSheet::draw();
        std::vector<int> dealt(sheet.begin(), sheet.end());
        ASSERT_TRUE(std::any_of(dealt.begin(), dealt.end(), CardPrize::isRare)) << "seed " << seed;

        // Whatever the ninth card is, the first eight are all on the sheet.
        std::vector<int> rest = dealt;
        // Each number removes one match, so a number drawn twice must be on the sheet twice. What
        // is left over is the ninth card.
        for (int number : expected) {
            auto found = std::find(rest.begin(), rest.end(), number);
            ASSERT_NE(found, rest.end()) << "seed " << seed;
            rest.erase(found);
        }
        ASSERT_EQ(rest.size(), 1u);
        if (rareAmongEight) {
            ++free;
        } else {
            ++topped;
            EXPECT_EQ(std::count_if(dealt.begin(), dealt.end(), CardPrize::isRare), 1) << "seed " << seed;
            EXPECT_TRUE(rest[0] == 73 || rest[0] == 74 || rest[0] == 75 || rest[0] == 86) << rest[0];
            // With a single rare card on the sheet, searching for its number finds its one place.
            guaranteedPlaces.insert(
                static_cast<int>(std::find(dealt.begin(), dealt.end(), rest[0]) - dealt.begin()));
        }
    }
    // Eight draws miss the 5 rare numbers out of 200 with a chance of 0.975 to the eighth, about
    // 0.82. That is roughly 327 topped sheets and 73 free ones in 400, so both bounds leave wide
    // room.
    EXPECT_GT(topped, 100);
    EXPECT_GT(free, 20);
    EXPECT_GT(guaranteedPlaces.size(), 5u) << "the sure card lands anywhere, not always last";
}

}  // namespace
