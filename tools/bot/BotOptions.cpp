/*
 * Turns the command line into a BotOptions and checks it. parse() walks the arguments once: flags
 * are handled on the spot, and options with a value are looked up in a table whose entry parses
 * the next argument straight into the options. Rules that join several options are checked after
 * the walk, so their order on the command line does not matter. The parsers may write a value
 * before they reject it, so the options are only fit for use when parse() returns true.
 */
#include "tools/bot/BotOptions.h"

#include <charconv>
#include <functional>
#include <map>

#include "game/player/Userdata.h"

namespace {

// helpText() spells this limit out as 1-20, so the two change together.
constexpr int TOP_GRADE = 20;

// The whole text must be one decimal number that fits an int: "12x", "", "+3" and " 3" fail, while
// "-3" passes and is left to the caller to judge.
bool toInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

bool isLevel(int level) {
    return level >= 1 && level <= Userdata::MAX_LEVEL;
}

// A single number sets both ends: "4" gives 4 to 4, "2-5" gives 2 to 5. The split is at the first
// dash, so "-3" has an empty first half and fails, and "5-2" fails on the order.
bool parseLevels(const std::string& text, BotOptions& options) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!toInt(text, options.firstLevel)) return false;
        options.lastLevel = options.firstLevel;
    } else if (!toInt(text.substr(0, dash), options.firstLevel) ||
               !toInt(text.substr(dash + 1), options.lastLevel)) {
        return false;
    }
    return isLevel(options.firstLevel) && isLevel(options.lastLevel) &&
           options.firstLevel <= options.lastLevel;
}

bool inRange(const std::string& text, int& value, int low, int high) {
    return toInt(text, value) && value >= low && value <= high;
}

bool parseMode(const std::string& text, BotMode& mode) {
    static const std::map<std::string, BotMode> modes = {
        {"play", BotMode::Play}, {"no-bars", BotMode::NoBars}, {"tasks", BotMode::Tasks}};
    const auto found = modes.find(text);
    if (found == modes.end()) return false;
    mode = found->second;
    return true;
}

using ValueParser = std::function<bool(const std::string&, BotOptions&)>;

// Built at the first call and kept, so the iterators parse() takes from two calls belong to the
// same map and can be compared.
const std::map<std::string, ValueParser>& valueOptions() {
    static const std::map<std::string, ValueParser> parsers = {
        {"--level", [](const std::string& v, BotOptions& o) { return parseLevels(v, o); }},
        {"--levels", [](const std::string& v, BotOptions& o) { return parseLevels(v, o); }},
        {"--seed", [](const std::string& v, BotOptions& o) { return toInt(v, o.seed); }},
        {"--runs", [](const std::string& v, BotOptions& o) { return toInt(v, o.runs) && o.runs >= 1; }},
        {"--crystal", [](const std::string& v, BotOptions& o) { return inRange(v, o.crystalGrade, 1, TOP_GRADE); }},
        {"--energy", [](const std::string& v, BotOptions& o) { return inRange(v, o.energyGrade, 1, TOP_GRADE); }},
        {"--bombs", [](const std::string& v, BotOptions& o) { return inRange(v, o.bombs, 0, 99); }},
        {"--potions", [](const std::string& v, BotOptions& o) { return inRange(v, o.potions, 0, 99); }},
        {"--mode", [](const std::string& v, BotOptions& o) { return parseMode(v, o.mode); }},
        {"--report", [](const std::string& v, BotOptions& o) { o.reportFile = v; return true; }},
        {"--screenshots", [](const std::string& v, BotOptions& o) { o.screenshotDir = v; return true; }},
        {"--record", [](const std::string& v, BotOptions& o) { o.recordFile = v; return true; }},
        {"--dump-state", [](const std::string& v, BotOptions& o) { o.dumpStateFile = v; return true; }},
    };
    return parsers;
}

}  // namespace

bool BotOptions::parse(const std::vector<std::string>& args, BotOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // The walk goes on after this, so a bad option later still makes parse() fail.
            options.help = true;
            continue;
        }
        if (arg == "--suggested") {
            options.suggested = true;
            continue;
        }
        const auto parser = valueOptions().find(arg);
        if (parser == valueOptions().end()) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is the value whatever it begins with, which lets "--seed -5" through;
        // the extra step of i keeps it from being read as an option.
        const std::string& value = args[++i];
        // The file and folder parsers accept any text, so an empty value is turned away here for
        // all of them.
        if (value.empty() || !parser->second(value, options)) {
            error = "bad value \"" + value + "\" for " + arg;
            return false;
        }
    }
    // A grade given on the command line is at least 1, so 0 means it was left out.
    if (options.suggested && (options.crystalGrade || options.energyGrade)) {
        error = "--suggested sets both grades; leave out --crystal and --energy";
        return false;
    }
    // Levels 3 to 3 with one run pass; levels 3 to 4, or two runs of level 3, would be several
    // battles for one file.
    const bool oneRun = options.firstLevel == options.lastLevel && options.runs == 1;
    if ((!options.recordFile.empty() || !options.dumpStateFile.empty()) && !oneRun) {
        error = "--record and --dump-state write one battle; play one level once with them";
        return false;
    }
    return true;
}

std::string BotOptions::helpText() {
    return "Usage: kelvane-bot [options]\n"
           "Plays battles headless through the game's own touches and reports how they went.\n"
           "  --level N          play level N (default 1)\n"
           "  --levels A-B       play levels A to B\n"
           "  --seed N           random seed of the first run (default 7); run k uses N + k - 1\n"
           "  --runs N           runs of each level (default 1)\n"
           "  --crystal N        crystal grade 1-20 (default: a fresh save's 1)\n"
           "  --energy N         energy grade 1-20 (default: a fresh save's 1)\n"
           "  --suggested        each level's suggested crystal and energy grades\n"
           "  --bombs N          bombs the save starts with (default: a fresh save's 3)\n"
           "  --potions N        potions the save starts with (default: a fresh save's 2)\n"
           "  --mode MODE        play (a good player, default), no-bars (items only, no bar built)\n"
           "                     or tasks (plays for the level's three tasks)\n"
           "  --record FILE      write the battle as a replay for kelvane --replay (one run only)\n"
           "  --dump-state FILE  write the battle's state as JSON at its result (one run only)\n"
           "  --report FILE      write the results as JSON\n"
           "  --screenshots DIR  draw on the offscreen GL driver and save a few frames of each run\n"
           "  --help             this text\n"
           "The save starts fresh for every run, in KELVANE_DATA_DIR or else a temporary folder.\n";
}
