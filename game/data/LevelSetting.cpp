/*
 * Stores one level's settings as given. The initialisers follow the order of the declarations in
 * the class, which is the order the fields are really initialised in.
 */
#include "game/data/LevelSetting.h"

LevelSetting::LevelSetting(int level, bool isWood, bool isFire, bool isIce, float energy, int woodLocation,
                           int fireLocation, int iceLocation)
    : m_Level(level),
      m_IsWood(isWood),
      m_IsFire(isFire),
      m_IsIce(isIce),
      m_Energy(energy),
      m_WoodLocation(woodLocation),
      m_FireLocation(fireLocation),
      m_IceLocation(iceLocation) {}
