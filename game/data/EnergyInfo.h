#pragma once

#include "engine/base/Ref.h"
#include "game/data/DataProperty.h"

// One energy upgrade grade; Chip and Money price the step to the next grade.
class EnergyInfo : public ke::Ref {
  public:
    EnergyInfo(int grade, int energy, int chip, int money);

    DATA_PROPERTY(int, Grade);
    DATA_PROPERTY(int, Energy);
    DATA_PROPERTY(int, Chip);
    DATA_PROPERTY(int, Money);
};
