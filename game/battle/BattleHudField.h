#pragma once

#include "engine/base/Vec2.h"
#include "game/units/DefensiveType.h"

namespace ke {
class Node;
}

// A bar on the lattice as the operate panel reads it.
struct BattleHudBar {
    DEFENSIVE_TYPE type = DEFENSIVE_TYPE_NONE;
    int grade = 1;
    bool isIcewood = false;
    int icewoodGrade = 1;
    // The bar sprite's position in the battle layer.
    ke::Vec2 position;
    // The lattice point it stands on (1..30), 0 when it stands on none yet.
    int location = 0;
};

// The lattice as the battle display works it: the element the next bar is built of, the bars the
// operate panel upgrades and removes, and the bar an element button adds.
class BattleHudField {
  public:
    virtual ~BattleHudField() = default;

    virtual void setDefensiveType(DEFENSIVE_TYPE type) = 0;
    virtual DEFENSIVE_TYPE getDefensiveType() const = 0;
    // False when `unit` is no bar of the lattice (an obstacle, say).
    virtual bool describe(ke::Node* unit, BattleHudBar& bar) const = 0;
    // Raises the bar one grade: its ice-wood grade for a combined bar, else its own.
    virtual void upgrade(ke::Node* unit) = 0;
    // Sets the bar's removal flag; the lattice takes it away on its next frame.
    virtual void remove(ke::Node* unit) = 0;
    // Whether a bar of `type` may join what stands on lattice point `location` (1..30).
    virtual bool canAdd(DEFENSIVE_TYPE type, int location) const = 0;
    // Builds a bar of `type` created at `at` growing to the right, completes it and pays for it.
    virtual void addBar(DEFENSIVE_TYPE type, const ke::Vec2& at) = 0;
};
