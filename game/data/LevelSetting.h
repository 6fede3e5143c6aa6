/*
 * Describes one level's starting conditions in a reference-counted record. The constructor sets
 * every field and DATA_PROPERTY adds getters only, so a list of settings can be shared without
 * anyone changing it.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/data/DataProperty.h"

// What a level allows and places before the first wave.
class LevelSetting : public ke::Ref {
  public:
    // Flags and locations are neighbours of equal type, so swapped arguments still compile; keep
    // the order wood, fire, ice.
    LevelSetting(int level, bool isWood, bool isFire, bool isIce, float energy, int woodLocation,
                 int fireLocation, int iceLocation);

    // Each DATA_PROPERTY leaves the access at private, so a public member added after it needs its
    // own label.
    DATA_PROPERTY(int, Level);
    DATA_PROPERTY(bool, IsWood);
    DATA_PROPERTY(bool, IsFire);
    DATA_PROPERTY(bool, IsIce);
    DATA_PROPERTY(float, Energy);
    DATA_PROPERTY(int, WoodLocation);
    DATA_PROPERTY(int, FireLocation);
    DATA_PROPERTY(int, IceLocation);
};
