// The JSON data files: one input stands for every data file at once.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>

#include "engine/base/AutoreleasePool.h"
#include "fuzz/support/FuzzScratch.h"
#include "game/data/ReadJson.h"

namespace {

const char* const DATA_FILES[] = {
    "level/level1.json",    "level/Fraise1.json",     "level/Fraise2.json",         "level/Fraise3.json",
    "enemy/Enemy1_JG.json", "enemy/Enemy2_JF.json",   "enemy/Enemy3_JS.json",       "enemy/Enemy4_YG.json",
    "enemy/Enemy5_YF.json", "enemy/Enemy6_YS.json",   "setting/level_setting.json", "setting/crystal.json",
    "setting/energy.json",  "setting/suggestlv.json", "setting/string.json",        "setting/task.json",
};

// Each reader, by the input's length: a parse per input keeps the runs fast, and the fuzzer soon
// tries every length.
const std::function<void()> READERS[] = {
    [] { ReadJson::parseLevelInfo(1); },  [] { ReadJson::isLevelReadable(1); },
    [] { ReadJson::parseEnemyInfo(1); },  [] { ReadJson::parseFraiseInfo(1); },
    [] { ReadJson::parseSettingInfo(); }, [] { ReadJson::parseCrystalInfo(); },
    [] { ReadJson::parseEnergyInfo(); },  [] { ReadJson::parseSuggestLv(); },
    [] { ReadJson::parseStr(1); },        [] { ReadJson::parseTask(1, 3); },
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const char* file : DATA_FILES) {
        const std::filesystem::path link = fuzz::scratch().path(file);
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(fuzz::scratch().path("input.json"), link);
    }
    // What the Director drains after every frame.
    ke::AutoreleasePool::getInstance()->clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch().write("input.json", data, size);
    READERS[size % std::size(READERS)]();
    // What the Director drains after every frame.
    ke::AutoreleasePool::getInstance()->clear();
    return 0;
}
