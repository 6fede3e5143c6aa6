#include "game/screens/map/LevelMapRegistration.h"

#include <charconv>
#include <vector>

#include "engine/platform/SceneRegistry.h"
#include "engine/platform/StateDumpRegistry.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"
#include "game/screens/map/InGameLayer.h"
#include "game/screens/map/LevelMapScene.h"
#include "game/screens/map/LevelMapStateDump.h"

namespace {

std::vector<std::string> fields(const std::string& argument) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t colon = argument.find(':', start);
        parts.push_back(argument.substr(start, colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

bool number(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end && !text.empty();
}

bool flag(const std::string& text, bool& value) {
    if (text != "0" && text != "1") return false;
    value = text == "1";
    return true;
}

}  // namespace

ke::Scene* LevelMapRegistration::createFromArgument(const std::string& argument) {
    Userdata* save = Userdata::sharedUserdata();
    DataInit* data = DataInit::sharedData();
    InGameLayer::Entry entry;
    if (argument.empty()) {
        // The level played last, or before any battle the set's last open level.
        entry.level = data->getGameLevel();
        if (entry.level < 1 || entry.level > Userdata::MAX_LEVEL)
            entry.level = save->levelMode == 2 ? data->getLastUpLevel() : data->getLastLevel();
        save->levelMode = entry.level > Userdata::MAP_LEVELS ? 2 : 1;
        return InGameLayer::CreateScene(entry);
    }
    const std::vector<std::string> parts = fields(argument);
    if (parts.size() != 1 && parts.size() != 3 && parts.size() != 4) return nullptr;
    if (!number(parts[0], entry.level) || entry.level < 1 || entry.level > Userdata::MAX_LEVEL)
        return nullptr;
    if (parts.size() >= 3 &&
        (!flag(parts[1], entry.openPreparationNow) || !flag(parts[2], entry.restartMusic)))
        return nullptr;
    if (parts.size() == 4 && !flag(parts[3], entry.openUnlockPack)) return nullptr;
    save->levelMode = entry.level > Userdata::MAP_LEVELS ? 2 : 1;
    return InGameLayer::CreateScene(entry);
}

void LevelMapRegistration::registerScreen() {
    ke::SceneRegistry::getInstance().add("map", &LevelMapRegistration::createFromArgument);
    ke::StateDumpRegistry::getInstance().add("LevelMapScene", [](ke::Scene* scene) {
        return LevelMapStateDump::toJson(*static_cast<LevelMapScene*>(scene));
    });
}
