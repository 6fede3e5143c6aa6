/*
 * Keeps one shared object with the game's tables, read through ReadJson, and the player's switches
 * and progress, kept in UserDefault. The first call to sharedData creates and loads it: tables
 * first, then fixed starting flags on the first run or the stored values later. Switches and last
 * levels live both in a field and in the store, and their update methods write both; star values
 * per level are read from the store each time.
 */
#include "game/data/DataInit.h"

#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "game/data/FieldTables.h"
#include "game/data/ReadJson.h"

namespace {

DataInit* s_sharedData = nullptr;

constexpr int FIRST_SET_LAST = 50;
constexpr int SECOND_SET_FIRST = 51;
constexpr int SECOND_SET_LAST = 100;
// Stored in place of a star count, so it must stay apart from every real count.
constexpr int LEVEL_LOCKED = 5;

ke::UserDefault* store() {
    return ke::UserDefault::getInstance();
}

std::string upLevelStarKey(int level) {
    return "uplevel_star_" + std::to_string(level);
}

void storeFlag(bool& field, const char* key, bool value) {
    field = value;
    store()->setBoolForKey(key, value);
}

}  // namespace

DataInit* DataInit::sharedData() {
    if (!s_sharedData) {
        // The pointer is set before init runs, so a call to sharedData from within the loading
        // would get this object instead of starting a second one.
        s_sharedData = new DataInit();
        s_sharedData->init();
    }
    return s_sharedData;
}

// Loads everything anew; what is in the store survives. Pointers obtained from sharedData earlier
// must not be used afterwards.
void DataInit::reset() {
    purgeData();
    sharedData();
}

void DataInit::purgeData() {
    if (s_sharedData) s_sharedData->release();
    s_sharedData = nullptr;
}

DataInit::~DataInit() = default;

bool DataInit::init() {
    // A missing key reads as true and marks the first run; it is cleared at once so that the next
    // load takes the other branch.
    if (store()->getBoolForKey("is_beginner", true)) {
        store()->setBoolForKey("is_beginner", false);
        setStaticData();
        setFirstRunFlags();
    } else {
        setStaticData();
        setUserData();
    }
    return true;
}

// Sets the fields only and stores nothing. The defaults in setUserData must therefore match these
// values; the battle tutorial flag is the exception, as it is forced off there.
void DataInit::setFirstRunFlags() {
    m_IsSoundEffect = true;
    m_IsSoundBackground = true;
    m_IsGuide = true;
    m_IsGuideEnterSelect = true;
    m_IsGuideStartgame = true;
    m_IsGuideBomb = true;
    m_IsGuideTask = true;
    m_IsGuideGate = true;
    m_IsGuideYaoshui = true;
    m_LastLevel = 1;
    m_LastUpLevel = SECOND_SET_FIRST;
    m_IsShowTimePop = false;
}

void DataInit::setStaticData() {
    for (int type = 1; type <= ENEMY_TYPES; ++type) {
        m_enemyInfos[type - 1] = ReadJson::parseEnemyInfo(type);
    }
    m_GameLevel = 1;
    m_FraiseArray1 = ReadJson::parseFraiseInfo(1);
    m_FraiseArray2 = ReadJson::parseFraiseInfo(2);
    m_FraiseArray3 = ReadJson::parseFraiseInfo(3);
    m_SettingArray = ReadJson::parseSettingInfo();
}

void DataInit::setUserData() {
    m_IsSoundEffect = store()->getBoolForKey("sound_effect", true);
    m_IsSoundBackground = store()->getBoolForKey("sound_background", true);
    m_IsGuideEnterSelect = store()->getBoolForKey("isguide_enter", true);
    m_IsGuideStartgame = store()->getBoolForKey("isguide_startgame", true);
    m_IsGuideBomb = store()->getBoolForKey("isguide_bomb", true);
    m_IsGuideTask = store()->getBoolForKey("isguide_task", true);
    m_IsGuideGate = store()->getBoolForKey("isguide_gate", true);
    m_IsGuideYaoshui = store()->getBoolForKey("isguide_yaoshui", true);
    m_LastLevel = store()->getIntegerForKey("lastlevel", 1);
    m_LastUpLevel = store()->getIntegerForKey("lastuplevel", SECOND_SET_FIRST);
    // The battle tutorial never resumes by itself on a later start; the title screen turns it on
    // again for the very first game and from its help button.
    storeFlag(m_IsGuide, "isguide", false);
    m_IsShowTimePop = store()->getBoolForKey("isShowTimePop", false);
}

// Columns count from 1 and the result is the middle of the lane: at a width of 720 a lane is 120
// wide, so column 1 gives 60 and column 6 gives 660.
float DataInit::getEnemyPosX(int column) const {
    const float laneWidth = ke::Director::getInstance()->getWinSize().width / 6.0f;
    return laneWidth * 0.5f + laneWidth * static_cast<float>(column - 1);
}

// Draws one of the three sets at random on every call, so two calls for the same level can differ.
// The result is empty when the drawn set has nothing for the level.
ke::Vector<FraiseInfo*> DataInit::getLevelFraiseArrary(int level) const {
    const ke::Vector<FraiseInfo*>* sets[] = {&m_FraiseArray1, &m_FraiseArray2, &m_FraiseArray3};
    const ke::Vector<FraiseInfo*>& drawn = *sets[lrand48() % 3];
    ke::Vector<FraiseInfo*> obstacles;
    for (FraiseInfo* obstacle : drawn) {
        if (obstacle->getLevel() == level) obstacles.pushBack(obstacle);
    }
    return obstacles;
}

// The location indexes the table directly and must lie within the table of that type; an unknown
// type gives the origin.
ke::Vec2 DataInit::getFraisePosition(int type, int location) const {
    switch (type) {
        case 1:
            return FRAISE_POSITIONS_1[location];
        case 2:
            return FRAISE_POSITIONS_2[location];
        case 3:
            return FRAISE_POSITIONS_3[location];
        default:
            return ke::Vec2(0.0f, 0.0f);
    }
}

// Returns the first entry for the level, or null if there is none; getLevelSettingArray collects
// all of them.
LevelSetting* DataInit::getSetting(int level) const {
    for (LevelSetting* setting : m_SettingArray) {
        if (setting->getLevel() == level) return setting;
    }
    return nullptr;
}

ke::Vector<LevelSetting*> DataInit::getLevelSettingArray(int level) const {
    ke::Vector<LevelSetting*> settings;
    for (LevelSetting* setting : m_SettingArray) {
        if (setting->getLevel() == level) settings.pushBack(setting);
    }
    return settings;
}

int DataInit::getUpLevelStar(int level) const {
    // Levels 1 and 51 are open from the start with 0 stars; any other level without a stored value
    // is locked.
    const bool opensItsSet = level == 1 || level == SECOND_SET_FIRST;
    return store()->getIntegerForKey(upLevelStarKey(level).c_str(), opensItsSet ? 0 : LEVEL_LOCKED);
}

void DataInit::updateUpLevelStar(int level, int value) {
    const std::string key = upLevelStarKey(level);
    const int stored = store()->getIntegerForKey(key.c_str(), LEVEL_LOCKED);
    // The locked value 5 is tested apart, since as a number it would beat any real count: 5 gives
    // way to 0, 2 rises to 3, but 3 is not lowered to 1.
    if (stored == LEVEL_LOCKED || stored < value) store()->setIntegerForKey(key.c_str(), value);
}

// Progress in levels 1 to 50 only rises: from 7, level 12 is stored and a later 9 is ignored. A
// level of the second set, such as 53, puts it at 50.
void DataInit::updateLastLevel(int level) {
    if (level <= 0) return;
    if (level > FIRST_SET_LAST) {
        m_LastLevel = FIRST_SET_LAST;
    } else if (m_LastLevel < level) {
        m_LastLevel = level;
    } else {
        return;
    }
    store()->setIntegerForKey("lastlevel", m_LastLevel);
}

// The same for levels 51 to 100: lower levels are ignored and anything above 100 is held at 100.
void DataInit::updateLastUpLevel(int level) {
    if (level <= FIRST_SET_LAST) return;
    if (level > SECOND_SET_LAST) {
        m_LastUpLevel = SECOND_SET_LAST;
    } else if (m_LastUpLevel < level) {
        m_LastUpLevel = level;
    } else {
        return;
    }
    store()->setIntegerForKey("lastuplevel", m_LastUpLevel);
}

int DataInit::getGameGround() const {
    return groundOf(m_GameLevel);
}

// Both sets of fifty follow the same pattern: levels 20 and 70 give 3, while 40, 90 and any number
// outside the sets give 2.
int DataInit::groundOf(int level) {
    if ((level >= 1 && level <= 15) || (level >= 51 && level <= 65)) return 1;
    if ((level >= 16 && level <= 30) || (level >= 66 && level <= 80)) return 3;
    return 2;
}

// A true value lasts only until the data is next loaded, when setUserData stores false.
void DataInit::updateGuide(bool value) {
    storeFlag(m_IsGuide, "isguide", value);
}
void DataInit::updateGuideEnterSelect(bool value) {
    storeFlag(m_IsGuideEnterSelect, "isguide_enter", value);
}
void DataInit::updateGuideStartgame(bool value) {
    storeFlag(m_IsGuideStartgame, "isguide_startgame", value);
}
void DataInit::updateGuideBomb(bool value) {
    storeFlag(m_IsGuideBomb, "isguide_bomb", value);
}
void DataInit::updateGuideTask(bool value) {
    storeFlag(m_IsGuideTask, "isguide_task", value);
}
void DataInit::updateGuideGate(bool value) {
    storeFlag(m_IsGuideGate, "isguide_gate", value);
}
void DataInit::updateGuideYaoshui(bool value) {
    storeFlag(m_IsGuideYaoshui, "isguide_yaoshui", value);
}
void DataInit::updateSoundEffect(bool value) {
    storeFlag(m_IsSoundEffect, "sound_effect", value);
}
void DataInit::updateSoundBackground(bool value) {
    storeFlag(m_IsSoundBackground, "sound_background", value);
}

// The key must stay the one setUserData reads, or the choice is lost at the next load.
void DataInit::updateIsShowTimePop(bool value) {
    store()->setBoolForKey("isShowTimePop", value);
    m_IsShowTimePop = value;
}
