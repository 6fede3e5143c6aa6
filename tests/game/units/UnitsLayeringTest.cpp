/*
 * Follows the includes of the sources in game/units and fails for each header under game/battle/
 * that they lead to. battleHeadersReached keeps a work list of files and asks gameIncludes which
 * headers a file names; reachedFrom is both the set of files already seen and the record of the
 * source a path began at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = fs::path(KE_TEST_DIR) / "..";

// The game headers a source includes by name ("game/...").
std::vector<std::string> gameIncludes(const fs::path& file) {
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    const std::string mark = "#include \"game/";
    while (std::getline(in, line)) {
        const size_t at = line.find(mark);
        if (at == std::string::npos) continue;
        // Skips just the directive and the opening quote, so the result keeps its game/ prefix and
        // can be joined to ROOT.
        const size_t start = at + std::string("#include \"").size();
        const size_t end = line.find('"', start);
        if (end != std::string::npos) found.push_back(line.substr(start, end - start));
    }
    return found;
}

// Every battle header reached from the units' sources, directly or through other game headers, with
// the source that first led to it.
std::map<std::string, std::string> battleHeadersReached() {
    std::map<std::string, std::string> reachedFrom;
    std::vector<std::string> queue;
    for (const auto& entry : fs::directory_iterator(ROOT / "game" / "units")) {
        const std::string name = "game/units/" + entry.path().filename().string();
        reachedFrom.emplace(name, name);
        queue.push_back(name);
    }
    std::map<std::string, std::string> battle;
    while (!queue.empty()) {
        const std::string file = queue.back();
        queue.pop_back();
        for (const std::string& header : gameIncludes(ROOT / file)) {
            // emplace refuses a header seen before, which ends include cycles and keeps the first
            // source on record.
            if (!reachedFrom.emplace(header, reachedFrom[file]).second) continue;
            if (header.rfind("game/battle/", 0) == 0) battle.emplace(header, reachedFrom[file]);
            queue.push_back(header);
        }
    }
    return battle;
}

TEST(UnitsLayering, TheUnitsReachNoHeaderOfTheBattleEvenThroughOthers) {
    const std::map<std::string, std::string> reached = battleHeadersReached();
    for (const auto& [header, from] : reached) ADD_FAILURE() << from << " leads to " << header;
}

}  // namespace
