#include "tools/bot/BotOptions.h"

#include <charconv>

#include "game/player/Userdata.h"

namespace {

bool toInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

bool isLevel(int level) {
    return level >= 1 && level <= Userdata::MAX_LEVEL;
}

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

}  // namespace

bool BotOptions::parse(const std::vector<std::string>& args, BotOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg != "--level" && arg != "--levels" && arg != "--seed" && arg != "--runs" &&
            arg != "--report" && arg != "--screenshots") {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (arg == "--level" || arg == "--levels") {
            ok = parseLevels(value, options);
        } else if (arg == "--seed") {
            ok = toInt(value, options.seed);
        } else if (arg == "--runs") {
            ok = toInt(value, options.runs) && options.runs >= 1;
        } else if (arg == "--report") {
            options.reportFile = value;
        } else {
            options.screenshotDir = value;
        }
        if (!ok || value.empty()) {
            error = "bad value \"" + value + "\" for " + arg;
            return false;
        }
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
           "  --report FILE      write the results as JSON\n"
           "  --screenshots DIR  draw on the offscreen GL driver and save a few frames of each run\n"
           "  --help             this text\n"
           "The save starts fresh for every run, in KELVANE_DATA_DIR or else a temporary folder.\n";
}
