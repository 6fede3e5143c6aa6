/*
 * Turns the JSON data files into records, enemy slots, texts and task numbers. Every parse method
 * gets its array from readArray(), which keeps parsed documents in a cache behind a mutex, and
 * wraps each element in a JsonRecord to check its keys before using them. The methods that return
 * lists share parseRecords() and differ in file name and builder. Documents are shared between
 * calls, but records are built anew each time, so callers should keep a list rather than ask for
 * it repeatedly.
 */
#include "game/data/ReadJson.h"

#include <rapidjson/document.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/platform/FileUtils.h"
#include "game/data/FieldTables.h"
#include "game/data/JsonRecord.h"

namespace {

// A cached parse and the file version it belongs to. The document is null when the file held no
// usable array, so a broken file is not parsed again until its version changes.
struct ReadDocument {
    ke::FileVersion version;
    std::shared_ptr<const rapidjson::Document> document;
};

// The file's top-level array, or nullptr when the file is missing, unparsable or not an array. A
// file is parsed again only when it changed: the battle and the bot look at the tables every frame.
std::shared_ptr<const rapidjson::Document> readArray(const std::string& file) {
    static std::mutex mutex;
    static std::unordered_map<std::string, ReadDocument> read;
    ke::FileUtils* files = ke::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) return nullptr;
    // Taken before the text is read. If the file changes in between, the new text is stored under
    // the old version, and the next call sees a mismatch and parses again; the other order could
    // keep old text under a new version.
    const std::optional<ke::FileVersion> version = files->versionOf(path);
    // Held through the parse as well, so two threads that ask for the same changed file do not
    // both parse it; callers for other files wait meanwhile.
    std::lock_guard<std::mutex> lock(mutex);
    // Without a version there is neither a hit here nor a store below, so such a file is parsed on
    // every call.
    if (auto it = read.find(path); version && it != read.end() && it->second.version == *version)
        return it->second.document;
    auto document = std::make_shared<rapidjson::Document>();
    const std::string text = files->getStringFromFile(path);
    document->Parse(text.data(), text.size());
    std::shared_ptr<const rapidjson::Document> array;
    // Stays null after a parse error or when the top level is, say, an object; callers may
    // therefore use the array functions on any non-null result.
    if (!document->HasParseError() && document->IsArray()) array = std::move(document);
    // Replacing an entry does not disturb a caller still reading the old document, because its
    // shared_ptr keeps that one alive.
    if (version) read[path] = {*version, array};
    return array;
}

// Level 7 gives "level/level7.json", with no leading zeros and no range check.
std::string levelFile(int level) {
    return "level/level" + std::to_string(level) + ".json";
}

// Builds one record per element that `build` accepts; the list is the records' only owner.
template <typename Record, typename Build>
ke::Vector<Record*> parseRecords(const std::string& file, Build build) {
    ke::Vector<Record*> records;
    // Must stay in scope for the whole loop: each JsonRecord only refers to an element inside this
    // document.
    const auto document = readArray(file);
    if (!document) return records;
    for (const rapidjson::Value& element : document->GetArray()) {
        // A null from the builder means the element lacks a required key; it is left out and the
        // list closes up, so an index in the list can differ from the index in the file.
        if (Record* record = build(JsonRecord(element))) {
            records.pushBack(record);
            // Drops the reference that came with new, now that the list holds its own; without it
            // every record would leak.
            record->release();
        }
    }
    return records;
}

}  // namespace

// Always returns ten slots. Only an accepted entry gets its type set, so type 0 marks a slot that
// was not filled, and a type outside 1 to 6 yields ten of those.
EnemyLevels ReadJson::parseEnemyInfo(int type) {
    EnemyLevels slots{};
    if (type < 1 || type > ENEMY_TYPES) return slots;
    const auto array = readArray(ENEMY_JSON_FILES[type - 1]);
    if (!array) return slots;
    const rapidjson::Document& document = *array;
    // Entries go by position, not by their "Level": a skipped entry leaves its own slot zero.
    // Entries past the tenth have no slot and are ignored.
    const rapidjson::SizeType count = document.Size() < ENEMY_LEVELS ? document.Size() : ENEMY_LEVELS;
    // If the second of three entries lacks "HP", slots 0 and 2 are filled while slot 1 and slots 3
    // to 9 stay zero.
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        JsonRecord entry(document[i]);
        if (!entry.hasInts({"Level", "MinATK", "MaxATK", "DiffATK", "HP", "IAS", "Range"}) ||
            !entry.hasNumbers({"Defense", "MoveSpeed"}))
            continue;
        EnemyInfo& slot = slots[i];
        slot.type = type;
        // Stored as read and not compared with the position, so it need not equal i + 1.
        slot.Level = entry.getInt("Level");
        slot.MinATK = entry.getInt("MinATK");
        slot.MaxATK = entry.getInt("MaxATK");
        slot.DiffATK = entry.getInt("DiffATK");
        slot.HP = entry.getInt("HP");
        slot.IAS = entry.getInt("IAS");
        slot.Range = entry.getInt("Range");
        slot.Defense = entry.getNumber("Defense");
        slot.MoveSpeed = entry.getNumber("MoveSpeed");
    }
    return slots;
}

// Returns the rows in file order. An empty list can mean a file without valid rows or one that
// could not be read; isLevelReadable() tells the two apart.
ke::Vector<LevelInfo*> ReadJson::parseLevelInfo(int level) {
    return parseRecords<LevelInfo>(levelFile(level), [](const JsonRecord& row) -> LevelInfo* {
        if (!row.hasInts({"PC", "EnemyType", "EnemyLevel", "EnemyAbility"})) return nullptr;
        return new LevelInfo(row.getInt("PC"), row.getInt("EnemyType"), row.getInt("EnemyLevel"),
                             row.getInt("EnemyAbility"));
    });
}

// Goes through the same cache as parseLevelInfo(), so asking both about a versioned, unchanged
// file costs one parse.
bool ReadJson::isLevelReadable(int level) {
    return readArray(levelFile(level)) != nullptr;
}

// The set number becomes part of the file name: set 2 reads "level/Fraise2.json". Each obstacle
// carries its own level, so one file can serve many levels.
ke::Vector<FraiseInfo*> ReadJson::parseFraiseInfo(int set) {
    return parseRecords<FraiseInfo>(
        "level/Fraise" + std::to_string(set) + ".json", [](const JsonRecord& obstacle) -> FraiseInfo* {
            if (!obstacle.hasInts({"Level", "Type", "Location"})) return nullptr;
            return new FraiseInfo(obstacle.getInt("Level"), obstacle.getInt("Type"),
                                  obstacle.getInt("Location"));
        });
}

ke::Vector<LevelSetting*> ReadJson::parseSettingInfo() {
    return parseRecords<LevelSetting>(
        "setting/level_setting.json", [](const JsonRecord& setting) -> LevelSetting* {
            // The flags only have to be present. "IsFire": 1 passes this check, yet isTrue() then
            // reads it as false. All three locations are required even when their flag is false.
            if (!setting.hasInts({"Level", "WoodLocation", "FireLocation", "IceLocation"}) ||
                !setting.hasKeys({"IsWood", "IsFire", "IsIce"}) || !setting.hasNumbers({"Energy"}))
                return nullptr;
            return new LevelSetting(setting.getInt("Level"), setting.isTrue("IsWood"),
                                    setting.isTrue("IsFire"), setting.isTrue("IsIce"),
                                    static_cast<float>(setting.getNumber("Energy")),
                                    setting.getInt("WoodLocation"), setting.getInt("FireLocation"),
                                    setting.getInt("IceLocation"));
        });
}

ke::Vector<CrystalInfo*> ReadJson::parseCrystalInfo() {
    return parseRecords<CrystalInfo>("setting/crystal.json", [](const JsonRecord& grade) -> CrystalInfo* {
        // Only the attack speed may have decimals; a grade with "Hp": 10.5 is skipped.
        if (!grade.hasInts({"Grade", "Attack", "Hp", "Chip", "Money"}) || !grade.hasNumbers({"AttackSpeed"}))
            return nullptr;
        return new CrystalInfo(grade.getInt("Grade"), grade.getInt("Attack"),
                               static_cast<float>(grade.getNumber("AttackSpeed")), grade.getInt("Hp"),
                               grade.getInt("Chip"), grade.getInt("Money"));
    });
}

ke::Vector<EnergyInfo*> ReadJson::parseEnergyInfo() {
    return parseRecords<EnergyInfo>("setting/energy.json", [](const JsonRecord& grade) -> EnergyInfo* {
        if (!grade.hasInts({"Grade", "Energy", "Chip", "Money"})) return nullptr;
        return new EnergyInfo(grade.getInt("Grade"), grade.getInt("Energy"), grade.getInt("Chip"),
                              grade.getInt("Money"));
    });
}

// "Level" is required but not stored. A record's place in the list is what ties it to a level, so
// the file needs one complete element per level, in level order.
ke::Vector<SuggestLv*> ReadJson::parseSuggestLv() {
    return parseRecords<SuggestLv>("setting/suggestlv.json", [](const JsonRecord& level) -> SuggestLv* {
        if (!level.hasInts({"Level", "obj1_lv", "obj2_lv"})) return nullptr;
        return new SuggestLv(level.getInt("obj1_lv"), level.getInt("obj2_lv"));
    });
}

// Scans from the start and returns the first match, so with a duplicate "Num" the earlier text
// wins. An unknown number and an empty text both give "".
std::string ReadJson::parseStr(int num) {
    const auto document = readArray("setting/string.json");
    if (!document) return std::string();
    for (const rapidjson::Value& element : document->GetArray()) {
        JsonRecord text(element);
        if (text.hasInts({"Num"}) && text.hasString("Str") && text.getInt("Num") == num)
            return text.getString("Str");
    }
    return std::string();
}

// Finds the entry by its "Level" value, not by position, and the first complete match decides. For
// {"Level": 4, "Task1": 2, "Task2": 5}, level 4 gives 5 for which = 2 and the fallback 1 for which
// = 3.
int ReadJson::parseTask(int level, int which) {
    static const char* const TASK_KEYS[] = {"Task1", "Task2", "Task3"};
    // Keeps which - 1 inside TASK_KEYS below.
    if (which < 1 || which > 3) return 1;
    const auto document = readArray("setting/task.json");
    if (!document) return 1;
    for (const rapidjson::Value& element : document->GetArray()) {
        JsonRecord tasks(element);
        // "Task3" is not demanded here, so an entry without it still answers for the first two
        // tasks.
        if (!tasks.hasInts({"Level", "Task1", "Task2"}) || tasks.getInt("Level") != level) continue;
        // Every entry should carry a third task; one that does not falls back like a missing level.
        const char* key = TASK_KEYS[which - 1];
        return tasks.hasInts({key}) ? tasks.getInt(key) : 1;
    }
    return 1;
}
