#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/units/DefensiveType.h"

class Enemy;

// What the bot sees of a battle when it decides: the numbers on the battle display, the bars on the
// lattice and how many enemies walk each lane. It is read from the running battle, never written.
struct BattleView {
    static constexpr int LANES = 6;
    static constexpr int POINTS = 30;

    struct Bar {
        int point = 0;
        DEFENSIVE_TYPE type = DEFENSIVE_TYPE_NONE;
        int grade = 1;  // the ice-wood grade for an ice-wood wall
        bool isIcewood = false;
    };
    // An enemy as the crystal and a finger see it, in screen points.
    struct Foe {
        const void* id = nullptr;  // tells one enemy from another between frames, never followed
        float x = 0, y = 0, heightOffset = 0;
        bool attacking = false;
        bool selected = false;  // the crystal's target
        int hp = 0;
        float attack = 0;  // its mean strike on the crystal, once a second
    };

    int energy = 0;
    int crystalHp = 0;
    int maxCrystalHp = 0;
    int bombs = 0;
    int bombsUsed = 0;
    int potions = 0;
    bool isSpeedUp = false;
    int secondsLeft = 180;
    int wave = 1;   // the wave under way, from 1
    int waves = 1;  // the level's number of waves
    // The level's tasks: the two battle tasks and the crystal task.
    std::array<int, 3> tasks{};
    // What the lattice has counted for the tasks so far.
    int woodBuilt = 0, fireBuilt = 0, iceBuilt = 0, joined = 0, upgrades = 0, upgradesToThree = 0;
    std::vector<int> enemyCells;     // the field cell of every enemy alive
    std::vector<int> obstacleCells;  // field cells the obstacles still stand on
    std::array<bool, 4> allowed{};             // by DEFENSIVE_TYPE
    std::array<int, LANES + 1> laneEnemies{};  // lanes 1..6
    std::vector<Bar> bars;
    std::vector<Foe> foes;
    // The bottom edge of the visible area and the crystal's x; the crystal's shot.
    float bottomY = 0, crystalX = 0;
    int crystalAttack = 0;
    // Whether the lattice would take a bar of that element on that point.
    std::function<bool(int point, DEFENSIVE_TYPE type)> suitable;

    // Where the battle has an enemy on the screen, which is where a touch selects it: a crowd's
    // spacing moves only its picture.
    static ke::Vec2 battlePlace(const Enemy& enemy);

    static int rowOf(int point) { return (point - 1) / 5; }
    static int columnOf(int point) { return (point - 1) % 5 + 1; }

    int enemiesAlive() const {
        int alive = 0;
        for (int lane = 1; lane <= LANES; ++lane) alive += laneEnemies[lane];
        return alive;
    }
    bool hasTask(int id) const { return tasks[0] == id || tasks[1] == id; }
    // Whether the level's tasks forbid building an element (win with no wood, fire or ice).
    bool taskForbids(DEFENSIVE_TYPE type) const;
    // Enemies a blast of a bar joined on `point` would reach: its two lanes, four field rows down.
    int enemiesInBlast(int point) const;
    // Whether a fire bar on `point` would burn a standing obstacle, above or below it.
    bool burnsObstacle(int point) const;
    // Whether the crystal would shoot `foe` if nothing were selected; only these can be touched.
    bool inCrystalReach(const Foe& foe) const;
};

// Reads the view of the battle that is running; empty (no energy, nothing allowed) without one.
BattleView readBattleView();
