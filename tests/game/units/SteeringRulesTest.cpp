/*
 * Checks the steering decision for an enemy, and the lane search of LaneChoices, against small
 * fields laid out by hand. A case lists walls, obstacles and an enemy; a TestField answers the
 * wall and obstacle questions from two sets, and SteeringRules::decide turns field and enemy into
 * one SteeringMove. Cells are numbered from 1, six to a row, so a cell is 6 * row + lane. Rows
 * count from the top, and enemies advance towards lower y.
 */
#include "game/units/SteeringRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/units/EnemyState.h"
#include "game/units/FieldGrid.h"
#include "game/units/LaneChoices.h"

namespace {

// A field of walls and obstacles placed by hand. Walls are given as (lattice row, lane).
class TestField : public SteeringField {
public:
    TestField(std::vector<std::pair<int, int>> walls, std::vector<int> obstacles) {
        for (auto [row, lane] : walls) m_wallCells.insert(6 * row + lane);
        m_obstacles.insert(obstacles.begin(), obstacles.end());
    }
    // The number asked for lies one row beyond the stored one: the wall (4, 3) is stored as 27 and
    // found by n = 33, which is also the cell of an enemy in row 5, lane 3.
    bool isLatticeWoodType(int n) const override { return m_wallCells.count(n - 6) > 0; }
    bool isFraiseLoaction(int cell) const override { return m_obstacles.count(cell) > 0; }

private:
    std::set<int> m_wallCells;
    std::set<int> m_obstacles;
};

// The design-size screen: visible area 540 × 960 from the origin.
constexpr float CENTRE_Y = 480.0f;
constexpr float TOP_Y = 960.0f;

// Closes the six lanes of one lattice row, so that no gap is left to walk through.
std::vector<std::pair<int, int>> wallAcross(int latticeRow) {
    std::vector<std::pair<int, int>> walls;
    for (int lane = 1; lane <= 6; ++lane) walls.push_back({latticeRow, lane});
    return walls;
}

// Places an enemy in the middle of a lane, shifted sideways by dx: lane 3 gives x = 225, and with
// dx = -20 it is 205.
SteeringInput enemyAt(int type, int state, int lane, float y, float dx = 0.0f) {
    SteeringInput in;
    in.enemyType = type;
    in.state = state;
    in.x = 90.0f * lane - 45.0f + dx;
    in.y = y;
    // Worked out after the shift, so cell and position agree. Lanes are 90 wide, so an offset
    // below 45 stays inside its lane.
    in.cell = FieldGrid::cellAt(in.x, in.y, CENTRE_Y);
    in.centreY = CENTRE_Y;
    in.bottomY = 0.0f;
    in.topY = TOP_Y;
    return in;
}

// Field row 5 spans y 358..448 with its middle line at 402; it faces lattice row 4 and the
// obstacles of rows 5 and 6 (cells 31..36 and 37..42). The crystal line is y 200 (+ height offset).
struct Case {
    // Shown when the case fails, since the whole table shares one EXPECT_EQ.
    std::string name;
    std::vector<std::pair<int, int>> walls;
    std::vector<int> obstacles;
    SteeringInput enemy;
    SteeringMove expected;
};

// An enemy in lane 3 at y 380 stands in cell 33, so obstacle 39 is in the same lane one row
// further on. With lattice row 4 walled across and obstacles on 39 and 38, lanes 3 and 2 are
// closed and the enemy goes right to lane 4.
const std::vector<Case>& cases() {
    // The crystal cases turn on the height offset: at y 230 a type 1 is still above its line at
    // 200, while a type 4 is already below its own at 240, and a type 6 at 275 is below 280. For
    // sideways walking, a dx of 4 counts as having reached the lane and one of 20 does not.
    static const std::vector<Case> table = {
        {"own lane free: forward", {}, {}, enemyAt(1, ENEMY_STATE_FORWARD, 3, 380), SteeringMove::FORWARD},
        {"lane 3 walled, 2 and 4 free: the left one", {{4, 3}}, {}, enemyAt(1, ENEMY_STATE_FORWARD, 3, 380),
         SteeringMove::LEFT},
        {"lane 4 walled, 3 and 5 free: the right one", {{4, 4}}, {}, enemyAt(1, ENEMY_STATE_FORWARD, 4, 380),
         SteeringMove::RIGHT},
        {"wall everywhere: strike it", wallAcross(4), {}, enemyAt(1, ENEMY_STATE_FORWARD, 3, 380),
         SteeringMove::ATTACK_WALL},
        {"wall everywhere, flyer: strike it", wallAcross(4), {}, enemyAt(6, ENEMY_STATE_FORWARD, 3, 380),
         SteeringMove::ATTACK_WALL},
        {"striking a wall that is gone: walk on", {}, {}, enemyAt(1, ENEMY_STATE_ATTACK, 3, 380),
         SteeringMove::FORWARD},
        {"obstacle ahead: walk round it", {}, {39}, enemyAt(1, ENEMY_STATE_FORWARD, 3, 380), SteeringMove::LEFT},
        {"obstacle ahead, flyer: straight over it", {}, {39}, enemyAt(6, ENEMY_STATE_FORWARD, 3, 380),
         SteeringMove::FORWARD},
        {"walled lane between: walk along the wall", {{4, 2}, {4, 3}}, {}, enemyAt(1, ENEMY_STATE_FORWARD, 2, 380),
         SteeringMove::LEFT},
        {"obstacle in the own row between: strike the wall", {{4, 1}, {4, 2}}, {33},
         enemyAt(1, ENEMY_STATE_FORWARD, 2, 380), SteeringMove::ATTACK_WALL},
        {"walled in, obstacle-free lane to the left: go left", wallAcross(4), {39},
         enemyAt(1, ENEMY_STATE_FORWARD, 3, 380), SteeringMove::LEFT},
        {"walled in, any obstacle above that lane: stay at the wall", wallAcross(4), {39, 10},
         enemyAt(1, ENEMY_STATE_FORWARD, 3, 380), SteeringMove::ATTACK_WALL},
        {"walled in, obstacle-free lane to the right: go right", wallAcross(4), {39, 38},
         enemyAt(1, ENEMY_STATE_FORWARD, 3, 380), SteeringMove::RIGHT},
        {"above the middle line a turn waits", {{4, 4}}, {}, enemyAt(4, ENEMY_STATE_FORWARD, 4, 430),
         SteeringMove::FORWARD},
        {"below the middle line the taller enemy turns", {{4, 4}}, {}, enemyAt(4, ENEMY_STATE_FORWARD, 4, 390),
         SteeringMove::RIGHT},
        {"above the middle line a short enemy is outside its band", {{4, 4}}, {},
         enemyAt(1, ENEMY_STATE_FORWARD, 4, 430), SteeringMove::KEEP},
        {"below the crystal line: strike the crystal", {}, {}, enemyAt(1, ENEMY_STATE_FORWARD, 3, 190),
         SteeringMove::ATTACK_CRYSTAL},
        {"a short enemy at 230 walks on", {}, {}, enemyAt(1, ENEMY_STATE_FORWARD, 3, 230), SteeringMove::KEEP},
        {"a type 4 stops 40 higher", {}, {}, enemyAt(4, ENEMY_STATE_FORWARD, 3, 230),
         SteeringMove::ATTACK_CRYSTAL},
        {"a type 6 stops 80 higher", {}, {}, enemyAt(6, ENEMY_STATE_FORWARD, 3, 275),
         SteeringMove::ATTACK_CRYSTAL},
        {"walking left, lane reached: down", {}, {}, enemyAt(1, ENEMY_STATE_LEFT, 3, 380, 4.0f),
         SteeringMove::FORWARD},
        {"walking left, not there yet: keep", {}, {}, enemyAt(1, ENEMY_STATE_LEFT, 3, 380, 20.0f),
         SteeringMove::KEEP},
        {"walking left, overshot: back right", {}, {}, enemyAt(1, ENEMY_STATE_LEFT, 3, 380, -20.0f),
         SteeringMove::RIGHT},
        {"walking right, free lane is left: turn back", {{4, 4}, {4, 5}, {4, 6}}, {}, enemyAt(1, ENEMY_STATE_RIGHT, 4, 440, -30.0f),
         SteeringMove::LEFT},
        {"flyer walking right, lane reached: down", {}, {}, enemyAt(6, ENEMY_STATE_RIGHT, 3, 380, -4.0f),
         SteeringMove::FORWARD},
        {"still entering: no steering", wallAcross(0), {}, enemyAt(1, ENEMY_STATE_FORWARD, 3, 870),
         SteeringMove::KEEP},
        {"row 0: no steering", wallAcross(0), {}, enemyAt(1, ENEMY_STATE_FORWARD, 3, 850), SteeringMove::KEEP},
        {"not yet moving: nothing", {{4, 3}}, {}, enemyAt(1, ENEMY_STATE_IDLE, 3, 380), SteeringMove::KEEP},
    };
    return table;
}

TEST(SteeringRules, DecidesByTheFieldAroundTheEnemy) {
    for (const Case& c : cases()) {
        // A new field for the case keeps its walls and obstacles out of the next one.
        TestField field(c.walls, c.obstacles);
        EXPECT_EQ(SteeringRules::decide(field, c.enemy), c.expected) << c.name;
    }
}

TEST(LaneChoices, TieRulesDifferByWhichHalfTheEnemyIsIn) {
    // With lanes 3 and 4 walled, lanes 1, 2, 5 and 6 stay open. An answer is 24 + lane, so 26
    // means lane 2 and 29 means lane 5.
    TestField field({{4, 3}, {4, 4}}, {});
    // Row 5: candidates are cells of row 4 (25..30).
    EXPECT_EQ(LaneChoices(field, 33).nearLocation(), 26);  // lane 3: lanes 2 and 5 tie, left
    EXPECT_EQ(LaneChoices(field, 34).nearLocation(), 29);  // lane 4: right
    // Obstacles fill lanes 3 to 5 of row 5, which puts the nearest open lane on either side of
    // lane 4 two lanes away.
    TestField obstacles({}, {33, 34, 35});
    EXPECT_EQ(LaneChoices(obstacles, 34).nearLocationFraise(), 26);  // lanes 2 and 6 tie: always left
    // 28 is 24 + 4, the enemy's own lane.
    EXPECT_EQ(LaneChoices(obstacles, 34).nearLocationDefensive(), 28);  // obstacles ignored
}

TEST(LaneChoices, NoCandidateAndTopRow) {
    std::vector<int> everyCell;
    for (int cell = 31; cell <= 36; ++cell) everyCell.push_back(cell);
    // The obstacles alone would not be enough: nearLocationDefensive ignores them, so it takes the
    // wall row to leave it without a candidate.
    TestField blocked(wallAcross(4), everyCell);
    EXPECT_EQ(LaneChoices(blocked, 33).nearLocation(), LaneChoices::NONE);
    EXPECT_EQ(LaneChoices(blocked, 33).nearLocationFraise(), LaneChoices::NONE);
    EXPECT_EQ(LaneChoices(blocked, 33).nearLocationDefensive(), LaneChoices::NONE);
    // Cell 3 lies in row 0, which has no row above it to take a candidate from.
    EXPECT_EQ(LaneChoices(blocked, 3).nearLocationFraise(), LaneChoices::TOP_ROW);
}

}  // namespace
