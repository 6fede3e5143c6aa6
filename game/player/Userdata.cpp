#include "game/player/Userdata.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "game/data/DataInit.h"
#include "game/data/ReadJson.h"
#include "game/host/JavaCall.h"
#include "game/player/NetworkHelper.h"
#include "game/player/SaveDocument.h"

namespace {

Userdata* s_sharedUserdata = nullptr;

constexpr int RENEWED_TIMES = 5;
constexpr int FIRST_LEVEL_OF_SET_2 = 51;
const char* const UID_KEY = "uid";
// Keys of the strings file, which holds every text the player reads.
const char* const RESTORE_FAILED_TOAST = "toast_restore_failed";
const char* const NEW_PLAYER_TOAST = "toast_new_player";

ke::UserDefault* store() {
    return ke::UserDefault::getInstance();
}

void toast(const char* key) {
    const ke::ValueMap strings = ke::FileUtils::getInstance()->getValueMapFromFile("strings.xml");
    const auto text = strings.find(key);
    if (text == strings.end()) {
        ke::log("Userdata: no text \"%s\" for the toast", key);
        return;
    }
    JavaCall::androidToast(text->second.asString());
}

// Positions of the level nodes on the 540 x 2784 level map, y measured down from its top edge.
const ke::Vec2 LEVEL_NODE_POSITIONS[Userdata::MAP_LEVELS] = {
    {453, 167},  {370, 225},  {260, 267},  {158, 350},  {293, 390},  {427, 420},  {470, 503},  {354, 544},
    {216, 565},  {96, 631},   {193, 684},  {303, 692},  {433, 690},  {462, 805},  {362, 844},  {241, 863},
    {110, 899},  {121, 1002}, {218, 1003}, {328, 1057}, {446, 1095}, {468, 1204}, {351, 1222}, {220, 1243},
    {90, 1290},  {128, 1406}, {242, 1398}, {350, 1429}, {461, 1487}, {390, 1572}, {310, 1630}, {192, 1672},
    {103, 1775}, {218, 1840}, {333, 1871}, {447, 1907}, {447, 2029}, {329, 2032}, {209, 2054}, {95, 2125},
    {178, 2204}, {291, 2231}, {406, 2273}, {461, 2401}, {350, 2436}, {235, 2453}, {121, 2492}, {136, 2607},
    {247, 2640}, {369, 2664},
};

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int currentUid() {
    return store()->getIntegerForKey(UID_KEY, NetworkHelper::NO_USER);
}

// A player the service has no document for starts again from a first-run save, which then becomes
// their cloud copy. The user id is the one thing of the old store that stays.
void startNewPlayer() {
    toast(NEW_PLAYER_TOAST);
    const int uid = currentUid();
    const std::vector<std::string> keys = SaveDocument::memberNames(*Userdata::sharedUserdata());
    store()->writeBackup();
    store()->deleteBackingStore();
    // The file may not have gone (a folder without write permission); the keys go one by one then.
    store()->deleteValueForKey("beginner");
    for (const std::string& key : keys) store()->deleteValueForKey(key);
    store()->setIntegerForKey(UID_KEY, uid);

    Userdata::purgeUserdata();
    Userdata::sharedUserdata();
    DataInit::sharedData()->setLastLevel(1);
    DataInit::sharedData()->setLastUpLevel(FIRST_LEVEL_OF_SET_2);
    Userdata::UpGameData();
}

// An account without a cloud copy that logs in on a device where someone has played: what was
// played offline becomes the account's copy instead of being wiped.
void keepLocalProgress() {
    ke::log("onGetDataComplete: no cloud save, uploading the one on this device");
    Userdata::UpGameData();
}

// Days from the stored day of the year to today. The save keeps only the day of the year, so a
// day earlier than the stored one means the year has turned once since: the rest of last year
// plus today's part of this one. A longer absence cannot be told apart and counts as less.
int daysSince(int storedDay, int today, int year) {
    if (today >= storedDay) return today - storedDay;
    const int lastYearDays = isLeapYear(year - 1) ? 366 : 365;
    return std::max(1, lastYearDays - storedDay + today);
}

}  // namespace

Userdata* Userdata::sharedUserdata() {
    if (!s_sharedUserdata) {
        s_sharedUserdata = new Userdata();
        s_sharedUserdata->init();
    }
    return s_sharedUserdata;
}

void Userdata::purgeUserdata() {
    delete s_sharedUserdata;
    s_sharedUserdata = nullptr;
}

std::vector<Userdata::SaveKey<int>> Userdata::intKeys() {
    Userdata& u = *this;
    return {
        {"money", &u.money, 1200},
        {"prop1", &u.prop[1], 3},
        {"prop2", &u.prop[2], 1},
        {"prop3", &u.prop[3], 1},
        {"prop4", &u.prop[4], 1},
        {"prop5", &u.prop[5], 3},
        {"prop8", &u.prop[8], 30},
        {"prop9", &u.prop[9], 3},
        {"prop_hp", &u.propHp, 2},
        {"chip1", &u.chip[1], 9},
        {"chip2", &u.chip[2], 9},
        {"num1_residue_need1", &u.num1ResidueNeed1, 600},
        {"num0_residue_need2", &u.num0ResidueNeed2, 1},
        {"num0_residue_need3", &u.num0ResidueNeed3, 1},
        {"num1_lv", &u.strengthenLv[1], 1},
        {"num2_lv", &u.strengthenLv[2], 1},
        {"the_remaining_days_value_1", &u.remainingDays[1], 0},
        {"the_remaining_days_value_2", &u.remainingDays[2], 0},
        {"the_remaining_days_value_3", &u.remainingDays[3], 0},
        {"the_remaining_days_value_4", &u.remainingDays[4], 0},
        {"ago_time", &u.agoTime, static_cast<int>(ke::Clock::now())},
        {"double_number_of_times", &u.doubleTimes, 0},
        {"physical_number_of_times", &u.freeStartTimes, 0},
        {"perfect_number_of_times", &u.perfectTimes, 0},
        {"yday", &u.yday, ke::Clock::dayOfYear()},
        {"tips_num", &u.tipsNum, 1},
        {"caozuo_tip_num", &u.caozuoTipNum, 0},
    };
}

std::vector<Userdata::SaveKey<bool>> Userdata::boolKeys() {
    Userdata& u = *this;
    return {
        {"sound_on", &u.soundOn, true},
        {"music_on", &u.musicOn, true},
        {"Infinite_physical", &u.infinitePhysical, false},
        {"firstgame", &u.firstGame, true},
        {"praise", &u.praise, false},
    };
}

void Userdata::setSignedInUser(int uid) {
    store()->setIntegerForKey(UID_KEY, uid);
}

bool Userdata::storeField(const int& field) {
    for (const SaveKey<int>& entry : intKeys()) {
        if (entry.field != &field) continue;
        store()->setIntegerForKey(entry.key, field);
        return true;
    }
    ke::log("save: a number outside the save's table was not stored");
    return false;
}

bool Userdata::storeField(const bool& field) {
    for (const SaveKey<bool>& entry : boolKeys()) {
        if (entry.field != &field) continue;
        store()->setBoolForKey(entry.key, field);
        return true;
    }
    ke::log("save: a switch outside the save's table was not stored");
    return false;
}

void Userdata::UpGameData() {
    Userdata* save = sharedUserdata();
    save->Getuserdata();
    const std::string text = SaveDocument::build(*save).dump();
    NetworkHelper::postGameData(&Userdata::onUpDataComplete, text, NetworkHelper::GAME_ID, currentUid());
}

void Userdata::onUpDataComplete(int result, const std::string&) {
    ke::log("%s", result == REQUEST_OK ? "cloud save uploaded" : "cloud save upload failed");
}

void Userdata::GetGameData() {
    NetworkHelper::getGameData(&Userdata::onGetDataComplete, NetworkHelper::GAME_ID, currentUid());
}

void Userdata::onGetDataComplete(int result, const std::string& text) {
    ke::log("onGetDataComplete: uid %d, result %d", currentUid(), result);
    if (result == REQUEST_OK && text.empty()) {
        if (SaveDocument::hasProgress(*sharedUserdata())) {
            keepLocalProgress();
        } else {
            startNewPlayer();
        }
    } else if (result != REQUEST_OK || !SaveGameData(nlohmann::json::parse(text, nullptr, false))) {
        // A document we cannot read is no reason to lose the one on this device.
        toast(RESTORE_FAILED_TOAST);
    }
    DataInit::reset();
    sharedUserdata()->init();
}

bool Userdata::SaveGameData(const nlohmann::json& document) {
    Userdata* save = sharedUserdata();
    if (!SaveDocument::isAcceptable(document, *save)) {
        ke::log("SaveGameData: the document was refused");
        return false;
    }
    store()->writeBackup();
    save->Getuserdata();
    SaveDocument::write(document, *save);
    return true;
}

void Userdata::init() {
    m_isBeginner = store()->getBoolForKey("beginner", true);
    if (!m_isBeginner) {
        Getuserdata();
        return;
    }
    store()->setBoolForKey("beginner", false);
    setFirstRunValues();
    strengthen_data_init();
    yday = ke::Clock::dayOfYear();
    store()->setIntegerForKey("yday", yday);
}

void Userdata::setFirstRunValues() {
    // A new save is the table of defaults; the keys stay absent and read back as the same values.
    for (const SaveKey<int>& entry : intKeys()) *entry.field = entry.byDefault;
    for (const SaveKey<bool>& entry : boolKeys()) *entry.field = entry.byDefault;
}

void Userdata::Getuserdata() {
    ke::UserDefault* keys = store();
    for (const SaveKey<int>& entry : intKeys())
        *entry.field = keys->getIntegerForKey(entry.key, entry.byDefault);
    for (const SaveKey<bool>& entry : boolKeys())
        *entry.field = keys->getBoolForKey(entry.key, entry.byDefault);
    // Free starts are granted per run by the packs; a stored count never carries over.
    freeStartTimes = 0;
    strengthen_data_init();
}

void Userdata::strengthen_data_init() {
    std::copy(std::begin(LEVEL_NODE_POSITIONS), std::end(LEVEL_NODE_POSITIONS), levelNodePos + 1);
    if (levelMode == 0) levelMode = 1;
    loadGradeTables();
    loadSuggestedLevels();
    loadLevelEnergy();
}

void Userdata::loadGradeTables() {
    crystalInfos = ReadJson::parseCrystalInfo();
    const int crystalGrades = std::min(static_cast<int>(crystalInfos.size()), MAX_GRADE);
    for (int i = 0; i < crystalGrades; ++i) {
        const CrystalInfo* grade = crystalInfos.at(i);
        crystalHp[i + 1] = grade->getHp();
        crystalAttack[i + 1] = grade->getAttack();
        crystalAttackSpeed[i + 1] = grade->getAttackSpeed();
        upgradeMoney[1][i + 1] = grade->getMoney();
        upgradeChip[1][i + 1] = grade->getChip();
    }
    energyInfos = ReadJson::parseEnergyInfo();
    const int energyGrades = std::min(static_cast<int>(energyInfos.size()), MAX_GRADE);
    for (int i = 0; i < energyGrades; ++i) {
        const EnergyInfo* grade = energyInfos.at(i);
        energyValue[i + 1] = grade->getEnergy();
        upgradeMoney[2][i + 1] = grade->getMoney();
        upgradeChip[2][i + 1] = grade->getChip();
    }
}

void Userdata::loadSuggestedLevels() {
    suggestLvs = ReadJson::parseSuggestLv();
    const int levels = std::min(static_cast<int>(suggestLvs.size()), MAX_LEVEL);
    for (int i = 0; i < levels; ++i) {
        suggestObj1Lv[i + 1] = suggestLvs.at(i)->getObj1_lv();
        suggestObj2Lv[i + 1] = suggestLvs.at(i)->getObj2_lv();
    }
}

void Userdata::loadLevelEnergy() {
    // Only the first record of each level counts, and only while the levels follow on without a gap.
    int lastTaken = 0;
    for (const LevelSetting* setting : ReadJson::parseSettingInfo()) {
        if (lastTaken == MAX_LEVEL) break;
        if (setting->getLevel() != lastTaken + 1) continue;
        lastTaken = setting->getLevel();
        levelEnergy[lastTaken] = setting->getEnergy();
    }
}

bool Userdata::updateCount(int& field, const char* key, int delta) {
    const long long result = static_cast<long long>(field) + delta;
    if (result < 0 || result > std::numeric_limits<int>::max()) return false;
    field = static_cast<int>(result);
    store()->setIntegerForKey(key, field);
    return true;
}

bool Userdata::updateMoney(int delta) {
    return updateCount(money, "money", delta);
}
bool Userdata::updateStone(int delta) {
    return updateCount(prop[9], "prop9", delta);
}
bool Userdata::updateBomb(int delta) {
    return updateCount(prop[5], "prop5", delta);
}
bool Userdata::updateYaoshui(int delta) {
    return updateCount(propHp, "prop_hp", delta);
}
bool Userdata::updateCrystalChip(int delta) {
    return updateCount(chip[1], "chip1", delta);
}
bool Userdata::updateEnergyChip(int delta) {
    return updateCount(chip[2], "chip2", delta);
}

bool Userdata::passPackDays(int pack, int elapsed) {
    bool stillRuns = false;
    if (remainingDays[pack] > 0) {
        remainingDays[pack] = std::max(0, remainingDays[pack] - elapsed);
        stillRuns = remainingDays[pack] > 0;
    }
    const std::string key = "the_remaining_days_value_" + std::to_string(pack);
    store()->setIntegerForKey(key.c_str(), remainingDays[pack]);
    return stillRuns;
}

bool Userdata::dayPass() {
    const int today = ke::Clock::dayOfYear();
    if (today == yday) return false;
    const int elapsed = daysSince(yday, today, ke::Clock::year());
    praise = false;
    store()->setBoolForKey("praise", false);
    yday = today;
    store()->setIntegerForKey("yday", yday);

    const bool giftPackRuns = passPackDays(1, elapsed);
    if (passPackDays(2, elapsed)) {
        doubleTimes = RENEWED_TIMES;
        store()->setIntegerForKey("double_number_of_times", doubleTimes);
    }
    // Pack 3 has no daily effect and keeps its days.
    if (passPackDays(4, elapsed)) {
        perfectTimes = RENEWED_TIMES;
        store()->setIntegerForKey("perfect_number_of_times", perfectTimes);
    }
    return giftPackRuns;
}
