#pragma once

#include "engine/base/Ref.h"
#include "game/data/DataProperty.h"

// The suggested crystal and energy grades of one level (the level is its position in the file).
class SuggestLv : public ke::Ref {
  public:
    SuggestLv(int obj1_lv, int obj2_lv);

    DATA_PROPERTY(int, Obj1_lv);
    DATA_PROPERTY(int, Obj2_lv);
};
