#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Every line of the units' sources that includes a header of the battle.
std::vector<std::string> battleIncludes() {
    const std::filesystem::path units = std::filesystem::path(KE_TEST_DIR) / ".." / "game" / "units";
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(units)) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("#include") != std::string::npos && line.find("game/battle/") != std::string::npos)
                found.push_back(entry.path().filename().string() + ": " + line);
        }
    }
    return found;
}

TEST(UnitsLayering, TheUnitsIncludeNothingOfTheBattle) {
    const std::vector<std::string> found = battleIncludes();
    EXPECT_TRUE(found.empty()) << found.size() << " includes, the first: " << (found.empty() ? "" : found[0]);
}

}  // namespace
