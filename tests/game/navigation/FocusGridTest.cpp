/*
 * Moves the focus of a FocusGrid through a small grid with a short row and a gap, and checks the
 * key code groups that drive such moves. Slots hold names that are compared by address, so the
 * fixture keeps one pointer per name and uses it both to fill the grid and to state the expected
 * focus.
 */
#include "game/navigation/FocusGrid.h"

#include <gtest/gtest.h>

#include "game/navigation/KeyCodes.h"

namespace {

// A screen's grid:   row 0  a b c
//                    row 1  d e f
//                    row 2  g
//                    row 3  h . i   (the middle slot empty)
class FocusGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A null name marks an empty slot. Row 2 has one filled slot and row 3 has a gap in the
        // middle, which the shorter-row and empty-slot cases below rely on.
        const char* rows[4][3] = {{a, b, c}, {d, e, f}, {g, nullptr, nullptr}, {h, nullptr, i}};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column) grid.set(row, column, rows[row][column]);
    }

    const char* a = "a";
    const char* b = "b";
    const char* c = "c";
    const char* d = "d";
    const char* e = "e";
    const char* f = "f";
    const char* g = "g";
    const char* h = "h";
    const char* i = "i";
    FocusGrid grid;
};

TEST_F(FocusGridTest, DirectionKeysFollowTheGridRule) {
    struct Case {
        const char* from;
        int key;
        const char* to;
        const char* why;
    };
    // Vertical moves keep the column if that slot is filled: f at row 1, column 2 goes up to c.
    // From e in column 1, row 2 has nothing below, so the focus falls to g in column 0. Sideways
    // moves look only at the next slot: right of h is empty, so the focus stays and does not jump
    // to i.
    const Case cases[] = {
        {a, KeyCodes::DOWN, d, "down from row 0 goes one row, not further"},
        {b, KeyCodes::DPAD_DOWN, e, "the D-pad moves like the arrows"},
        {e, KeyCodes::DOWN, g, "down into a shorter row lands on its first slot"},
        {i, KeyCodes::UP, g, "up into a shorter row lands on its first slot"},
        {f, KeyCodes::UP, c, "up keeps the column"},
        {a, KeyCodes::UP, a, "no row above row 0"},
        {c, KeyCodes::RIGHT, c, "right at the last filled slot stays"},
        {c, KeyCodes::DPAD_RIGHT, c, "no wrap-around to the next row"},
        {a, KeyCodes::LEFT, a, "left at column 0 stays"},
        {h, KeyCodes::RIGHT, h, "an empty slot is not a stop on the way"},
        {i, KeyCodes::LEFT, i, "nor from the other side"},
        {h, KeyCodes::DOWN, h, "no row below the last"},
        {e, KeyCodes::DPAD_LEFT, d, "left"},
        {d, KeyCodes::BACK, d, "other keys move nothing"},
    };
    for (const Case& test : cases) {
        // Each case places the focus itself, so the order of the cases does not matter.
        ASSERT_TRUE(grid.focus(test.from));
        const bool moved = grid.moveByKey(test.key);
        EXPECT_EQ(grid.getFocus(), test.to) << test.why;
        // The return value must say whether the focus changed, and a key that moves nothing gives
        // false.
        EXPECT_EQ(moved, test.from != test.to) << test.why;
    }
}

TEST_F(FocusGridTest, NamesCompareByIdentity) {
    // An array has its own address even though the text is the same, so this copy is not the name
    // in the grid.
    char copy[] = "e";
    EXPECT_FALSE(grid.focus(copy));
    EXPECT_FALSE(grid.focus(nullptr));
    // A refused focus leaves the old one in place, here the first slot, where the grid starts.
    EXPECT_EQ(grid.getFocus(), a);
    EXPECT_TRUE(grid.focus(e));
    EXPECT_EQ(grid.getRow(), 1);
    EXPECT_EQ(grid.getColumn(), 1);
}

// Checks both members and outsiders of the OK group, then two codes for each direction.
TEST(KeyCodesTest, GroupsOfTheRemoteAndTheKeyboard) {
    for (int code : {163, 164, 35}) EXPECT_TRUE(KeyCodes::isOk(code)) << code;
    for (int code : {165, 6, 28}) EXPECT_FALSE(KeyCodes::isOk(code)) << code;
    EXPECT_TRUE(KeyCodes::isLeft(26) && KeyCodes::isLeft(159));
    EXPECT_TRUE(KeyCodes::isRight(27) && KeyCodes::isRight(160));
    EXPECT_TRUE(KeyCodes::isUp(28) && KeyCodes::isUp(161));
    EXPECT_TRUE(KeyCodes::isDown(29) && KeyCodes::isDown(162));
    EXPECT_TRUE(KeyCodes::isBack(6));
    // Codes 77 and 83 give 1 and 7, the code less 76. 84 does not go on to 8 but gives 0, the same
    // as 76 just below the range.
    EXPECT_EQ(KeyCodes::digit(77), 1);
    EXPECT_EQ(KeyCodes::digit(83), 7);
    EXPECT_EQ(KeyCodes::digit(84), 0);
    EXPECT_EQ(KeyCodes::digit(76), 0);
}

}  // namespace
