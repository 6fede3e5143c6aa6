#pragma once

#include "game/units/LatticeCounters.h"
#include "game/units/SteeringField.h"

class DefensiveManager;
class EnemyManager;
class FieldController;
class FieldEvents;
class FieldHud;
class FraiseManager;

// What a unit layer knows of the battle around it: the other unit layers, and the controller,
// display and event stream the battle gives it. The battle links its layers once they are all
// built; until then, and for whatever is left null, the field is empty (no walls, no obstacles, no
// enemies) and nobody hears or pays anything.
struct FieldLinks : SteeringField {
    EnemyManager* enemies = nullptr;
    DefensiveManager* lattice = nullptr;
    FraiseManager* fraises = nullptr;
    FieldController* controller = nullptr;
    FieldHud* hud = nullptr;
    FieldEvents* events = nullptr;

    bool isLatticeWoodType(int n) const override;
    bool isFraiseLoaction(int cell) const override;
    LatticeCounters latticeCounters() const;
    // An enemy standing in `cell` strikes the wall below it.
    void reduceDefensiveHp(int cell, int damage) const;
};
