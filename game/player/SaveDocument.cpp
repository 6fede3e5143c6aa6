/*
 * Turns the save into one flat JSON object and back, and tells whether it differs from a first-run
 * one. The members come from the registry table, the level results and Userdata's key tables, and
 * the operations walk the same lists, so a member added to one belongs in the others. Userdata
 * values travel through pointers to its fields, which must be loaded from the store before build.
 * isAcceptable has to pass before write, which converts values without checking them.
 */
#include "game/player/SaveDocument.h"

#include <limits>
#include <string>

#include "engine/platform/UserDefault.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"

namespace {

struct RegistryBool {
    const char* key;
    bool byDefault;
};

const RegistryBool REGISTRY_BOOLS[] = {
    {"is_beginner", true},       {"sound_effect", true},  {"sound_background", true}, {"isguide", true},
    {"isguide_startgame", true}, {"isguide_bomb", true},  {"isguide_task", true},     {"isguide_gate", true},
    {"isguide_yaoshui", true},   {"isguide_enter", true}, {"isShowTimePop", false},
};

constexpr const char* LAST_LEVEL = "lastlevel";
constexpr const char* LAST_UP_LEVEL = "lastuplevel";
constexpr int FIRST_LEVEL_OF_SET_2 = 51;
constexpr int LEVEL_LOCKED = 5;

ke::UserDefault* store() {
    return ke::UserDefault::getInstance();
}

std::string resultKey(int level) {
    return "uplevel_star_" + std::to_string(level);
}

// The first level of either set starts at 0 and the others at 5: resultDefault(51) is 0,
// resultDefault(52) is 5.
int resultDefault(int level) {
    return level == 1 || level == FIRST_LEVEL_OF_SET_2 ? 0 : LEVEL_LOCKED;
}

bool isInt(const nlohmann::json& value) {
    // Unsigned values are checked first, as a huge one would wrap in the signed conversion below.
    // 2147483647 passes, 2147483648 does not, and a float such as 1.0 is refused.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A member the document lacks passes; one it carries must have the type.
bool hasType(const nlohmann::json& document, const std::string& key, bool wantsBool) {
    const auto member = document.find(key);
    if (member == document.end()) return true;
    return wantsBool ? member->is_boolean() : isInt(*member);
}

// Members a save changes on its own or by a setting: a first-run save that has only been opened
// and listened to in silence has no progress to keep.
const char* const NOT_PROGRESS[] = {
    "ago_time",
    "yday",
    "firstgame",
    "is_beginner",
    "isguide",
    "sound_on",
    "music_on",
    "sound_effect",
    "sound_background",
    "tips_num",
    "physical_number_of_times",
};

// The defaults of ago_time and yday come from the clock when asked for, so even an untouched save
// can differ from them. Names match whole: "isguide" is left out, yet "isguide_bomb" counts.
bool isProgressMember(const std::string& key) {
    for (const char* other : NOT_PROGRESS)
        if (key == other) return false;
    return true;
}

template <typename T>
bool take(const nlohmann::json& document, const std::string& key, T& value) {
    const auto member = document.find(key);
    if (member == document.end()) return false;
    // get throws on a type it can't convert, which is why isAcceptable runs first. A missing
    // member leaves value untouched.
    value = member->get<T>();
    return true;
}

}  // namespace

nlohmann::json SaveDocument::build(Userdata& save) {
    ke::UserDefault* keys = store();
    nlohmann::json document = nlohmann::json::object();
    for (const RegistryBool& entry : REGISTRY_BOOLS)
        document[entry.key] = keys->getBoolForKey(entry.key, entry.byDefault);
    document[LAST_LEVEL] = keys->getIntegerForKey(LAST_LEVEL, 1);
    document[LAST_UP_LEVEL] = keys->getIntegerForKey(LAST_UP_LEVEL, FIRST_LEVEL_OF_SET_2);
    for (int level = 1; level <= Userdata::MAX_LEVEL; ++level)
        document[resultKey(level)] = keys->getIntegerForKey(resultKey(level), resultDefault(level));
    for (const Userdata::SaveKey<int>& entry : save.intKeys()) document[entry.key] = *entry.field;
    for (const Userdata::SaveKey<bool>& entry : save.boolKeys()) document[entry.key] = *entry.field;
    return document;
}

bool SaveDocument::isAcceptable(const nlohmann::json& document, Userdata& save) {
    // Text that failed to parse with exceptions off arrives as a discarded value, which is no
    // object and stops here; an empty object passes.
    if (!document.is_object()) return false;
    for (const RegistryBool& entry : REGISTRY_BOOLS)
        if (!hasType(document, entry.key, true)) return false;
    if (!hasType(document, LAST_LEVEL, false) || !hasType(document, LAST_UP_LEVEL, false)) return false;
    for (int level = 1; level <= Userdata::MAX_LEVEL; ++level)
        if (!hasType(document, resultKey(level), false)) return false;
    for (const Userdata::SaveKey<int>& entry : save.intKeys())
        if (!hasType(document, entry.key, false)) return false;
    for (const Userdata::SaveKey<bool>& entry : save.boolKeys())
        if (!hasType(document, entry.key, true)) return false;
    return true;
}

void SaveDocument::write(const nlohmann::json& document, Userdata& save) {
    ke::UserDefault* keys = store();
    DataInit* registry = DataInit::sharedData();
    bool flag = false;
    int number = 0;
    for (const RegistryBool& entry : REGISTRY_BOOLS)
        if (take(document, entry.key, flag)) keys->setBoolForKey(entry.key, flag);
    if (take(document, LAST_LEVEL, number)) {
        keys->setIntegerForKey(LAST_LEVEL, number);
        registry->updateLastLevel(number);
    }
    if (take(document, LAST_UP_LEVEL, number)) {
        keys->setIntegerForKey(LAST_UP_LEVEL, number);
        registry->updateLastUpLevel(number);
    }
    for (int level = 1; level <= Userdata::MAX_LEVEL; ++level)
        if (take(document, resultKey(level), number)) keys->setIntegerForKey(resultKey(level), number);

    for (const Userdata::SaveKey<int>& entry : save.intKeys()) {
        // take writes straight into the field of save, so memory changes before the store; a
        // missing member changes neither.
        if (!take(document, entry.key, *entry.field)) continue;
        keys->setIntegerForKey(entry.key, *entry.field);
    }
    for (const Userdata::SaveKey<bool>& entry : save.boolKeys()) {
        if (std::string(entry.key) == "firstgame" || !take(document, entry.key, *entry.field)) continue;
        keys->setBoolForKey(entry.key, *entry.field);
    }
    // Set whether or not the document carries the member, so a restore ends with false in both
    // places.
    save.firstGame = false;
    keys->setBoolForKey("firstgame", false);
}

bool SaveDocument::hasProgress(Userdata& save) {
    // Reloads the fields first, so the comparison is with what is stored; field values not yet
    // stored are overwritten.
    save.Getuserdata();
    const nlohmann::json current = build(save);
    nlohmann::json fresh = nlohmann::json::object();
    for (const RegistryBool& entry : REGISTRY_BOOLS) fresh[entry.key] = entry.byDefault;
    fresh[LAST_LEVEL] = 1;
    fresh[LAST_UP_LEVEL] = FIRST_LEVEL_OF_SET_2;
    for (int level = 1; level <= Userdata::MAX_LEVEL; ++level) fresh[resultKey(level)] = resultDefault(level);
    for (const Userdata::SaveKey<int>& entry : save.intKeys()) fresh[entry.key] = entry.byDefault;
    for (const Userdata::SaveKey<bool>& entry : save.boolKeys()) fresh[entry.key] = entry.byDefault;
    // Both objects need the same members: fresh[key] would add a null for a missing one, which
    // differs and counts as progress. Money at 1300 against the default 1200 returns true.
    for (const auto& [key, value] : current.items())
        if (isProgressMember(key) && fresh[key] != value) return true;
    return false;
}

// startNewPlayer deletes these keys one by one, so a name left out here would survive the reset if
// the store's file could not be deleted. save supplies the key tables; its values are not read.
std::vector<std::string> SaveDocument::memberNames(Userdata& save) {
    std::vector<std::string> names;
    for (const RegistryBool& entry : REGISTRY_BOOLS) names.emplace_back(entry.key);
    names.emplace_back(LAST_LEVEL);
    names.emplace_back(LAST_UP_LEVEL);
    for (int level = 1; level <= Userdata::MAX_LEVEL; ++level) names.push_back(resultKey(level));
    for (const Userdata::SaveKey<int>& entry : save.intKeys()) names.emplace_back(entry.key);
    for (const Userdata::SaveKey<bool>& entry : save.boolKeys()) names.emplace_back(entry.key);
    return names;
}
