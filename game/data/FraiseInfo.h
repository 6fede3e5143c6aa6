#pragma once

#include "engine/base/Ref.h"
#include "game/data/DataProperty.h"

// One obstacle of one layout set.
class FraiseInfo : public ke::Ref {
  public:
    FraiseInfo(int level, int type, int location);

    DATA_PROPERTY(int, Level);
    DATA_PROPERTY(int, Type);
    DATA_PROPERTY(int, Location);
};
