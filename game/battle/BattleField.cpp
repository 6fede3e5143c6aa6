#include "game/battle/BattleField.h"

// The battle scene builds no lattice or obstacle layer yet (their pointers in GameScene stay null),
// so the field is empty: no walls, no obstacle cells, every counter 0, no wall to strike.

bool BattleField::isLatticeWoodType(int) const {
    return false;
}

bool BattleField::isFraiseLoaction(int) const {
    return false;
}

LatticeCounters BattleField::latticeCounters() const {
    return {};
}

int BattleField::fraiseCount() const {
    return 0;
}

void BattleField::reduceDefensiveHp(int, int) const {}

ke::Node* BattleField::latticeLayer() const {
    return nullptr;
}

ke::Node* BattleField::fraiseLayer() const {
    return nullptr;
}
