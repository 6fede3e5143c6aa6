#pragma once

#include "engine/base/Ref.h"
#include "game/data/DataProperty.h"

// One spawn row of a level: which enemy comes in which wave.
class LevelInfo : public ke::Ref {
  public:
    LevelInfo(int pc, int enemyType, int enemyLevel, int enemyAbility);

    DATA_PROPERTY(int, PC);
    DATA_PROPERTY(int, EnemyType);
    DATA_PROPERTY(int, EnemyLevel);
    DATA_PROPERTY(int, EnemyAbility);
};
