#pragma once

#include "game/units/DefensiveType.h"

// What the operate panel charges for an upgrade and pays back for a removal. A combined ice-wood
// bar has its own row and is priced by its ice-wood grade; every other bar by its own grade.
class OperatePanelPrices {
  public:
    static constexpr int TOP_GRADE = 3;

    // 0 for a bar at the top grade, an unknown element or a grade outside 1..3.
    static int upgradeCost(DEFENSIVE_TYPE type, bool isIcewood, int grade);
    // 0 for an unknown element or a grade outside 1..3.
    static int refund(DEFENSIVE_TYPE type, bool isIcewood, int grade);
};
