#pragma once

#include <string>

#include "engine/base/Vector.h"
#include "game/data/CrystalInfo.h"
#include "game/data/EnemyInfo.h"
#include "game/data/EnergyInfo.h"
#include "game/data/FraiseInfo.h"
#include "game/data/LevelInfo.h"
#include "game/data/LevelSetting.h"
#include "game/data/SuggestLv.h"

// Reads the game's data files. Keeps nothing: every call reads and parses its file afresh.
// A missing or unparsable file yields empty lists, zero slots, "" or task 1; elements that lack a
// required key are skipped without a word.
class ReadJson {
  public:
    static EnemyLevels parseEnemyInfo(int type);
    static ke::Vector<LevelInfo*> parseLevelInfo(int level);
    // The level's file exists and is a JSON array, rows or none.
    static bool isLevelReadable(int level);
    static ke::Vector<FraiseInfo*> parseFraiseInfo(int set);
    static ke::Vector<LevelSetting*> parseSettingInfo();
    static ke::Vector<CrystalInfo*> parseCrystalInfo();
    static ke::Vector<EnergyInfo*> parseEnergyInfo();
    static ke::Vector<SuggestLv*> parseSuggestLv();
    static std::string parseStr(int num);
    static int parseTask(int level, int which);
};
