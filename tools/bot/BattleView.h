#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/units/DefensiveType.h"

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

    int energy = 0;
    int crystalHp = 0;
    int maxCrystalHp = 0;
    int bombs = 0;
    int potions = 0;
    bool isSpeedUp = false;
    std::array<bool, 4> allowed{};             // by DEFENSIVE_TYPE
    std::array<int, LANES + 1> laneEnemies{};  // lanes 1..6
    std::vector<Bar> bars;
    // Whether the lattice would take a bar of that element on that point.
    std::function<bool(int point, DEFENSIVE_TYPE type)> suitable;

    static int rowOf(int point) { return (point - 1) / 5; }
    static int columnOf(int point) { return (point - 1) % 5 + 1; }
};

// Reads the view of the battle that is running; empty (no energy, nothing allowed) without one.
BattleView readBattleView();
