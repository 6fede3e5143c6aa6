#pragma once

#include "engine/base/Ref.h"
#include "game/data/DataProperty.h"

// One crystal upgrade grade; Chip and Money price the step to the next grade.
class CrystalInfo : public ke::Ref {
  public:
    CrystalInfo(int grade, int attack, float attackSpeed, int hp, int chip, int money);

    DATA_PROPERTY(int, Grade);
    DATA_PROPERTY(int, Attack);
    DATA_PROPERTY(float, AttackSpeed);
    DATA_PROPERTY(int, Hp);
    DATA_PROPERTY(int, Chip);
    DATA_PROPERTY(int, Money);
};
