#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Vec2.h"
#include "game/battle/BattleTasks.h"
#include "game/units/SteeringField.h"

namespace ke {
class Node;
}

// The lattice and obstacle layers of the running battle as the rest of the battle asks about them:
// walls and obstacle cells for the enemies' steering, the lattice's counters for the tasks, the
// number of obstacles, and a strike on a wall. Every answer comes through GameScene's pointers; a
// layer that the battle has not built answers as an empty field (no walls, no obstacles, counters 0,
// nothing to strike).
class BattleField : public SteeringField {
  public:
    bool isLatticeWoodType(int n) const override;
    bool isFraiseLoaction(int cell) const override;

    LatticeCounters latticeCounters() const;
    int fraiseCount() const;
    // An enemy standing in `cell` strikes the wall below it.
    void reduceDefensiveHp(int cell, int damage) const;
    // The two layers as nodes, for freezing and shaking; null while not built.
    ke::Node* latticeLayer() const;
    ke::Node* fraiseLayer() const;

    // Places the level's pre-built defensives on the lattice, once, when the battle starts.
    void setOriginalDefensive() const;

    // The field's part of the battle's state dump: the defensives, the obstacles, the broken count
    // and the lattice's counters.
    nlohmann::json state() const;
};
