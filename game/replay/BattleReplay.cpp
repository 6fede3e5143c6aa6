/*
 * Turns a battle recording into a JSON file and back, and supplies what a playback starts from.
 * load builds and checks a replay of its own and hands it over only when the whole document is
 * accepted; save writes the same member names that load looks for. For a playback, prepareSave
 * puts the grades and items into the key store, while inputScript and sceneName give the timed
 * inputs and the scene to open. One table of kind names serves load, save and inputScript, so a
 * kind is spelled alike in the file and the script.
 */
#include "game/replay/BattleReplay.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/UserDefault.h"
#include "game/player/Userdata.h"

namespace {

// save writes this mark and load demands it, so changing the text makes load refuse the files
// saved before.
constexpr const char* FORMAT = "kelvane-battle-replay";
// Inclusive upper bound for both grades in load: 20 passes, 21 is refused.
constexpr int TOP_GRADE = 20;

// Must hold an entry for every Kind: save and inputScript look names up with at(), which throws
// for a kind that is absent.
const std::map<ReplayInput::Kind, std::string>& kindNames() {
    static const std::map<ReplayInput::Kind, std::string> names = {
        {ReplayInput::Kind::TouchDown, "touch-down"}, {ReplayInput::Kind::TouchMove, "touch-move"},
        {ReplayInput::Kind::TouchUp, "touch-up"},     {ReplayInput::Kind::KeyDown, "key-down"},
        {ReplayInput::Kind::KeyUp, "key-up"}};
    return names;
}

// Decides whether an input carries x and y or a key. Reading, saving and scripting all branch on
// it, so a new touch kind has to be added here or it would be handled as a key.
bool isTouch(ReplayInput::Kind kind) {
    return kind == ReplayInput::Kind::TouchDown || kind == ReplayInput::Kind::TouchMove ||
           kind == ReplayInput::Kind::TouchUp;
}

// Searches the name table backwards, from text to kind. An unknown name leaves `kind` as it was.
bool kindOf(const std::string& name, ReplayInput::Kind& kind) {
    for (const auto& [k, n] : kindNames()) {
        if (n != name) continue;
        kind = k;
        return true;
    }
    return false;
}

// May return false with `input` half filled, so the caller has to drop it.
bool readInput(const nlohmann::json& entry, int lastFrame, ReplayInput& input) {
    if (!entry.is_object() || !entry.contains("frame") || !entry["frame"].is_number_integer() ||
        !entry.contains("kind") || !entry["kind"].is_string())
        return false;
    input.frame = entry["frame"].get<int>();
    // Frames may repeat but not go back: after frame 12, another 12 passes and 11 is refused.
    if (input.frame < lastFrame || !kindOf(entry["kind"].get<std::string>(), input.kind)) return false;
    if (isTouch(input.kind)) {
        if (!entry.contains("x") || !entry["x"].is_number() || !entry.contains("y") || !entry["y"].is_number())
            return false;
        input.x = entry["x"].get<float>();
        input.y = entry["y"].get<float>();
        return true;
    }
    if (!entry.contains("key") || !entry["key"].is_number_integer()) return false;
    input.key = entry["key"].get<int>();
    return true;
}

// Compares as long long before narrowing, so 4294967297 is refused instead of turning into 1 in a
// 32-bit int. `value` is written only on success.
bool intIn(const nlohmann::json& doc, const char* key, int low, int high, int& value) {
    if (!doc.contains(key) || !doc[key].is_number_integer()) return false;
    const long long v = doc[key].get<long long>();
    if (v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

bool BattleReplay::load(const std::string& path, BattleReplay& replay, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the replay " + path;
        return false;
    }
    // With exceptions switched off, broken JSON gives a discarded value, which the is_object test
    // below turns away.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || doc.value("format", "") != FORMAT) {
        error = path + " is not a battle replay";
        return false;
    }
    // Filled in place of the caller's `replay`, which a refused file therefore leaves unchanged.
    BattleReplay r;
    // Each contains() has to stand before its lookup, because operator[] on a const document has
    // no defined result for an absent key.
    const bool fields = doc.contains("version") && doc["version"].is_string() && doc.contains("seed") &&
                        doc["seed"].is_number_integer() && intIn(doc, "level", 1, Userdata::MAX_LEVEL, r.level) &&
                        intIn(doc, "crystalGrade", 1, TOP_GRADE, r.crystalGrade) &&
                        intIn(doc, "energyGrade", 1, TOP_GRADE, r.energyGrade) &&
                        intIn(doc, "bombs", 0, 99, r.bombs) && intIn(doc, "potions", 0, 99, r.potions) &&
                        intIn(doc, "frames", 1, 1 << 30, r.frames) && doc.contains("inputs") &&
                        doc["inputs"].is_array();
    if (!fields) {
        error = path + ": a replay needs format, version, level, seed, crystalGrade, energyGrade, bombs, "
                       "potions, frames and inputs";
        return false;
    }
    r.version = doc["version"].get<std::string>();
    r.seed = doc["seed"].get<long>();
    for (const nlohmann::json& entry : doc["inputs"]) {
        ReplayInput input;
        // The first input is measured against frame 0, which also rules out negative frames; later
        // ones are measured against the input before them.
        if (!readInput(entry, r.inputs.empty() ? 0 : r.inputs.back().frame, input)) {
            error = path + ": input " + std::to_string(r.inputs.size() + 1) + " is not a timed touch or key";
            return false;
        }
        r.inputs.push_back(input);
    }
    replay = std::move(r);
    return true;
}

bool BattleReplay::save(const std::string& path) const {
    nlohmann::json list = nlohmann::json::array();
    for (const ReplayInput& input : inputs) {
        nlohmann::json entry = {{"frame", input.frame}, {"kind", kindNames().at(input.kind)}};
        if (isTouch(input.kind)) {
            entry["x"] = input.x;
            entry["y"] = input.y;
        } else {
            entry["key"] = input.key;
        }
        list.push_back(entry);
    }
    const nlohmann::json doc = {{"format", FORMAT},          {"version", version},
                                {"level", level},            {"seed", seed},
                                {"crystalGrade", crystalGrade}, {"energyGrade", energyGrade},
                                {"bombs", bombs},            {"potions", potions},
                                {"frames", frames},          {"inputs", list}};
    std::ofstream out(path);
    out << doc.dump(1) << "\n";
    // A path that cannot be opened puts the stream in its failed state, so this also reports that
    // case as false.
    return static_cast<bool>(out);
}

void BattleReplay::prepareSave() const {
    ke::UserDefault* store = ke::UserDefault::getInstance();
    // Has to come before the writes below, which must be the ones that remain in the store.
    store->deleteBackingStore();
    // A returning player's save: the tutorial would stop the battle to wait for the steps it teaches,
    // and a save never played before would be read as the table of defaults, grades and items too.
    store->setBoolForKey("beginner", false);
    store->setBoolForKey("is_beginner", false);
    // The potion tip, which freezes the battle the first time the crystal is hit, was seen before.
    store->setBoolForKey("isguide_yaoshui", false);
    store->setIntegerForKey("num1_lv", crystalGrade);
    store->setIntegerForKey("num2_lv", energyGrade);
    store->setIntegerForKey("prop5", bombs);
    store->setIntegerForKey("prop_hp", potions);
}

// One line per input: seconds, kind, then x and y or the key. Frame 60 with key 7 pressed becomes
// "1.000000052 key-down 7", the small excess coming from the float step in FRAME_SECONDS.
std::string BattleReplay::inputScript() const {
    std::string script = "# " + sceneName() + ", seed " + std::to_string(seed) + "\n";
    char line[128];
    for (const ReplayInput& input : inputs) {
        const double time = input.frame * FRAME_SECONDS;
        const std::string& kind = kindNames().at(input.kind);
        if (isTouch(input.kind)) {
            // Nine significant digits are enough to bring a float back exactly, so the script
            // loses nothing of a touch's position.
            std::snprintf(line, sizeof line, "%.9f %s %.9g %.9g\n", time, kind.c_str(), input.x, input.y);
        } else {
            std::snprintf(line, sizeof line, "%.9f %s %d\n", time, kind.c_str(), input.key);
        }
        script += line;
    }
    return script;
}

std::string BattleReplay::sceneName() const {
    return "battle:" + std::to_string(level);
}
