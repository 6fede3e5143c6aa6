/*
 * Checks the pure rules of the lattice and of obstacles, with no scene or battle running. Bars are
 * given as plain pairs of point and type and obstacles as field cells, and the expected values are
 * written out in tables. The lattice has 5 points in a row but 6 cells, because a bar spans two
 * neighbouring cells. Field cells are a separate numbering, also 6 to a row, and the obstacle
 * tests convert from one to the other.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/units/FraiseRules.h"
#include "game/units/LatticeRules.h"

namespace {

constexpr DEFENSIVE_TYPE NONE = DEFENSIVE_TYPE_NONE;
constexpr DEFENSIVE_TYPE ICE = DEFENSIVE_TYPE_ICE;
constexpr DEFENSIVE_TYPE FIRE = DEFENSIVE_TYPE_FIRE;
constexpr DEFENSIVE_TYPE WOOD = DEFENSIVE_TYPE_WOOD;

// One question to the rules: with `placed` already on the lattice and obstacles in
// `obstacleCells`, may a bar of `type` go on point p?
struct SuitableCase {
    const char* name;
    std::vector<DefensiveInfo> placed;
    std::set<int> obstacleCells;
    int p;
    DEFENSIVE_TYPE type;
    bool suitable;
};

class Suitability : public ::testing::TestWithParam<SuitableCase> {};

// A point takes at most two bars, and those of different types. Bars next to each other in one row
// are refused, as are ice or wood touching an obstacle and a point off the lattice. Points 5 and 6
// have adjoining numbers but are no neighbours: 5 ends row 0 and 6 begins row 1.
TEST_P(Suitability, FollowsTheFourRules) {
    const SuitableCase& c = GetParam();
    // Obstacles are passed in as a lookup, so the rule can be asked without a FraiseManager.
    const auto obstacle = [&](int cell) { return c.obstacleCells.count(cell) > 0; };
    EXPECT_EQ(LatticeRules::isSuitable(c.p, c.type, c.placed, obstacle), c.suitable) << c.name;
}

// Point 8 is lattice row 1, column 3: the field cells touching its bar are 15, 16 above and 21, 22 below.
INSTANTIATE_TEST_SUITE_P(
    Cases, Suitability,
    ::testing::Values(SuitableCase{"empty lattice", {}, {}, 8, ICE, true},
                      SuitableCase{"same type on the point", {{8, ICE}}, {}, 8, ICE, false},
                      SuitableCase{"another type on the point", {{8, ICE}}, {}, 8, WOOD, true},
                      SuitableCase{"a third bar", {{8, ICE}, {8, WOOD}}, {}, 8, FIRE, false},
                      SuitableCase{"left neighbour", {{7, FIRE}}, {}, 8, ICE, false},
                      SuitableCase{"right neighbour", {{9, FIRE}}, {}, 8, ICE, false},
                      SuitableCase{"7 and 8 are neighbours", {{8, FIRE}}, {}, 7, ICE, false},
                      SuitableCase{"5 and 6 are not neighbours", {{5, FIRE}}, {}, 6, ICE, true},
                      SuitableCase{"6 and 5 are not neighbours", {{6, FIRE}}, {}, 5, ICE, true},
                      SuitableCase{"two columns apart", {{6, FIRE}}, {}, 8, ICE, true},
                      SuitableCase{"ice with an obstacle above", {}, {15}, 8, ICE, false},
                      SuitableCase{"wood with an obstacle below", {}, {22}, 8, WOOD, false},
                      SuitableCase{"fire beside an obstacle", {}, {15, 16, 21, 22}, 8, FIRE, true},
                      SuitableCase{"obstacle in the next lane over", {}, {17, 23}, 8, ICE, true},
                      SuitableCase{"off the lattice", {}, {}, 31, FIRE, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // test, so the spaces in the case names have to be replaced.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(LatticeTypes, PairsOfElementsMakeTheSixCellTypes) {
    EXPECT_EQ(LatticeRules::latticeType(ICE, NONE), 1);
    EXPECT_EQ(LatticeRules::latticeType(FIRE, NONE), 2);
    EXPECT_EQ(LatticeRules::latticeType(WOOD, NONE), 3);
    EXPECT_EQ(LatticeRules::latticeType(ICE, WOOD), 4);
    // The order of the two elements makes no difference: ice on wood is the same cell type as wood
    // on ice.
    EXPECT_EQ(LatticeRules::latticeType(WOOD, ICE), 4);
    EXPECT_EQ(LatticeRules::latticeType(FIRE, WOOD), 5);
    EXPECT_EQ(LatticeRules::latticeType(ICE, FIRE), 6);
    EXPECT_EQ(LatticeRules::latticeType(FIRE, FIRE), 0);
    EXPECT_TRUE(LatticeRules::isWall(3));
    EXPECT_TRUE(LatticeRules::isWall(4));
    // Wood alone and ice-wood are walls, but wood together with fire is not.
    EXPECT_FALSE(LatticeRules::isWall(5));
}

TEST(LatticeRebuild, EachCoveredCellOnceWithItsPartner) {
    // Point 8 covers cells 9 and 10; point 10 (row 1, column 5) covers 11 and 12; point 1 covers 1 and 2.
    const std::vector<LatticeInfo> lattice =
        LatticeRules::rebuild({{8, WOOD}, {10, FIRE}, {8, ICE}, {1, ICE}});
    ASSERT_EQ(lattice.size(), 6u);
    // A point covers the cell p + row and the one after it, so point 10 in row 1 gives 11 and 12.
    // The ice on 8 joins the wood listed before it: cells 9 and 10 appear once, as type 4, in the
    // position of the first bar.
    const std::vector<std::pair<int, int>> expected = {{9, 4}, {10, 4}, {11, 2}, {12, 2}, {1, 1}, {2, 1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lattice[i].cell, expected[i].first) << i;
        EXPECT_EQ(lattice[i].latticeType, expected[i].second) << i;
    }
    EXPECT_TRUE(LatticeRules::rebuild({}).empty());
}

TEST(TurningRound, MovesTwoColumnsOrFindsNoRoom) {
    struct Case {
        int p, created, k, expected;
    };
    // A bar created in direction 1 and turned to 2 moves two columns left, 8 to 6, and the
    // opposite turn moves it right, 3 to 5. Points 1 and 7 have fewer than two columns to their
    // left, so the answer is 0. When the direction stays the same, so does the point.
    for (const Case& c :
         {Case{1, 1, 2, 0}, Case{7, 1, 2, 0}, Case{8, 1, 2, 6}, Case{15, 1, 2, 13}, Case{4, 2, 1, 0},
          Case{30, 2, 1, 0}, Case{3, 2, 1, 5}, Case{26, 2, 1, 28}, Case{2, 1, 1, 2}, Case{5, 2, 2, 5}}) {
        EXPECT_EQ(LatticeRules::turnedPoint(c.p, c.created, c.k), c.expected)
            << c.p << " " << c.created << c.k;
    }
}

TEST(Blast, DamageByTheFirstBarsGradeOrElseTheSecondsGrade) {
    struct Case {
        DEFENSIVE_TYPE a;
        int gradeA;
        DEFENSIVE_TYPE b;
        int gradeB;
        int damage;
    };
    // A first bar above grade 1 decides alone: fire 2 with wood 3 gives fire's 190. With a first
    // bar of grade 1 the second decides, so fire 1 with wood 3 gives 270. At grade 1 for both,
    // order matters for fire and ice: 120 with fire first, 130 with ice first. Without fire there
    // is no blast, hence 0.
    for (const Case& c :
         {Case{FIRE, 2, WOOD, 3, 190}, Case{FIRE, 3, WOOD, 1, 290}, Case{FIRE, 1, WOOD, 1, 110},
          Case{FIRE, 1, WOOD, 2, 180}, Case{FIRE, 1, WOOD, 3, 270}, Case{WOOD, 2, FIRE, 1, 180},
          Case{WOOD, 3, FIRE, 1, 270}, Case{WOOD, 1, FIRE, 1, 110}, Case{WOOD, 1, FIRE, 2, 190},
          Case{WOOD, 1, FIRE, 3, 290}, Case{FIRE, 2, ICE, 1, 200},  Case{FIRE, 3, ICE, 1, 300},
          Case{FIRE, 1, ICE, 1, 120},  Case{FIRE, 1, ICE, 2, 140},  Case{FIRE, 1, ICE, 3, 250},
          Case{ICE, 2, FIRE, 1, 140},  Case{ICE, 3, FIRE, 1, 250},  Case{ICE, 1, FIRE, 1, 130},
          Case{ICE, 1, FIRE, 2, 200},  Case{ICE, 1, FIRE, 3, 300},  Case{ICE, 1, WOOD, 1, 0}}) {
        EXPECT_EQ(LatticeRules::blastDamage(c.a, c.gradeA, c.b, c.gradeB), c.damage)
            << c.a << "/" << c.gradeA << " " << c.b << "/" << c.gradeB;
    }
}

TEST(FraiseCells, EachTypeCoversItsCellsAndBurnsFromTheRowsAboveAndBelow) {
    // Type 2 has six locations to a row, so its cell is 9 + 12 = 21. Types 1 and 3 are two cells
    // wide and have only five: location 8 is the third place of the second row, 12 + 6 + 3 = 21,
    // plus the cell to its right. Location 20 gives 12 + 18 + 5 = 35 in the same way, and type 1
    // adds the two cells below.
    EXPECT_EQ(FraiseRules::occupiedCells(2, 9), (std::vector<int>{21}));
    EXPECT_EQ(FraiseRules::occupiedCells(3, 8), (std::vector<int>{21, 22}));
    EXPECT_EQ(FraiseRules::occupiedCells(3, 6), (std::vector<int>{19, 20}));
    EXPECT_EQ(FraiseRules::occupiedCells(1, 20), (std::vector<int>{35, 36, 41, 42}));
    // Type 4 is none of the three kinds and gives an empty list.
    EXPECT_TRUE(FraiseRules::occupiedCells(4, 1).empty());
    // Cell 21 is field row 3, lane 3: lattice rows 1 above and 2 below.
    EXPECT_EQ(FraiseRules::burningCells(2, 9), (std::vector<int>{9, 15}));
    EXPECT_EQ(FraiseRules::burningCells(3, 8), (std::vector<int>{9, 10, 15, 16}));
    // A 2 x 2 block in rows 2 and 3 burns from lattice row 0 and from lattice row 2, below its lower row.
    EXPECT_EQ(FraiseRules::burningCells(1, 1), (std::vector<int>{1, 2, 13, 14}));
    // Field row 7 would burn from lattice rows 5 and 6, but the lattice ends with row 5.
    EXPECT_EQ(FraiseRules::burningCells(2, 34), (std::vector<int>{34}));
    EXPECT_EQ(FraiseRules::hitPoints(1), 3500);
    EXPECT_EQ(FraiseRules::energyPaid(3), 200);
}

}  // namespace
