/*
 * Settles one bar's hit on one enemy through early returns: reach, then height, then blast damage,
 * then the bar's element. Nothing is remembered here, so the caller must track which points have
 * already struck the enemy.
 */
#include "game/units/HitRules.h"

#include <algorithm>

#include "game/units/CombatRules.h"
#include "game/units/FieldGrid.h"

HitEffect HitRules::effectOn(const BarSource& bar, int range, int damage, int enemyCell, float enemyY,
                             bool struckByThisPointBefore) {
    auto reach = FieldGrid::reachCells(bar.point);
    if (std::find(reach.begin(), reach.end(), enemyCell) == reach.end()) return HitEffect::NONE;
    if (!CombatRules::inRange(enemyY, bar.y, range)) return HitEffect::NONE;
    // Tested before the element, so a blast from an ice bar gives DAMAGE and not FREEZE.
    if (damage != 0) return HitEffect::DAMAGE;
    switch (bar.type) {
        case DEFENSIVE_TYPE_FIRE:
            return HitEffect::BURN;
        case DEFENSIVE_TYPE_ICE:
            return HitEffect::FREEZE;
        case DEFENSIVE_TYPE_WOOD:
            return bar.isIcewood && !struckByThisPointBefore ? HitEffect::ICEWOOD_STRIKE : HitEffect::NONE;
        default:
            return HitEffect::NONE;
    }
}
