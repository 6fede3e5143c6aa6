#pragma once

#include "engine/base/Vec2.h"
#include "engine/support/TouchInput.h"
#include "game/units/DefensiveType.h"
#include "tests/game/battle/BattleFixture.h"

class Defensive;
class DefensiveManager;
class FraiseManager;
class HpProgress;

// A battle of the shipped game data (level 6: every element allowed, no obstacles, nothing pre-built)
// whose bars are dragged onto the lattice with touches through the view, the way a finger does it.
class FieldFixture : public BattleFixture, public ke::test::TouchInput {
  protected:
    static constexpr int LEVEL = 6;

    void SetUp() override;
    void startField(int level = LEVEL);

    static DefensiveManager* lattice();
    static FraiseManager* fraises();
    static ke::Vec2 point(int p);

    // A drag of `type` whose bar snaps onto p: the finger goes down 10 left of the point and 20 below
    // it (clear of the touch area of a bar already there), moves `move` across, and lifts `lift` across.
    static void drag(DEFENSIVE_TYPE type, int p, float move, float lift);
    static void dragFrom(DEFENSIVE_TYPE type, const ke::Vec2& at, float move, float lift);
    // The usual drag that builds to the right on p.
    static void build(DEFENSIVE_TYPE type, int p) { drag(type, p, 1, 1); }
    static Defensive* on(int p);
    static void setEnergy(int energy);
    // The value the energy bar shows.
    static float energyShown();
};
