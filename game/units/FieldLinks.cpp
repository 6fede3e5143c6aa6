/*
 * Hands each question to the lattice or obstacle layer, and answers with no wall, no obstacle or
 * default counters while that layer is null.
 */
#include "game/units/FieldLinks.h"

#include "game/units/DefensiveManager.h"
#include "game/units/FraiseManager.h"

bool FieldLinks::isLatticeWoodType(int n) const {
    return lattice && lattice->isLatticeWoodType(n);
}

bool FieldLinks::isFraiseLoaction(int cell) const {
    return fraises && fraises->isFraiseLoaction(cell);
}

LatticeCounters FieldLinks::latticeCounters() const {
    return lattice ? lattice->counters() : LatticeCounters{};
}

void FieldLinks::reduceDefensiveHp(int cell, int damage) const {
    if (lattice) lattice->reduceDefensiveHp(cell, damage);
}
