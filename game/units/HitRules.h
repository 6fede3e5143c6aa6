#pragma once

#include "game/units/DefensiveType.h"

// A bar on the lattice, as far as its hits are concerned.
struct BarSource {
    int point = 0;  // lattice point 1..30
    DEFENSIVE_TYPE type = DEFENSIVE_TYPE_NONE;
    int grade = 1;
    bool isIcewood = false;
    int icewoodGrade = 1;
    float y = 0.0f;  // the bar sprite's y
};

// What a bar's hit does to one enemy.
enum class HitEffect { NONE, DAMAGE, BURN, FREEZE, ICEWOOD_STRIKE };

class HitRules {
  public:
    // A bar hits enemies in the eight cells of its reach closer than `range` in height. A blast
    // (damage ≠ 0) damages; otherwise fire burns, ice freezes, and ice-wood strikes each enemy once,
    // which the enemy's list of points already struck tells.
    static HitEffect effectOn(const BarSource& bar, int range, int damage, int enemyCell, float enemyY,
                              bool struckByThisPointBefore);
    // The grade the effect works with: an ice-wood bar's own grade counts.
    static int gradeOf(const BarSource& bar) { return bar.isIcewood ? bar.icewoodGrade : bar.grade; }
};
