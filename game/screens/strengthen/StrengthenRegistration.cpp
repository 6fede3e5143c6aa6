#include "game/screens/strengthen/StrengthenRegistration.h"

#include <charconv>

#include "engine/platform/SceneRegistry.h"
#include "engine/platform/StateDumpRegistry.h"
#include "game/player/Userdata.h"
#include "game/screens/strengthen/Strengthen.h"
#include "game/screens/strengthen/StrengthenScene.h"
#include "game/screens/strengthen/StrengthenStateDump.h"

bool StrengthenRegistration::parseOrigin(const std::string& argument, int& origin) {
    if (argument.empty()) {
        origin = 0;
        return true;
    }
    int value = 0;
    const char* end = argument.data() + argument.size();
    auto [rest, error] = std::from_chars(argument.data(), end, value);
    if (error != std::errc() || rest != end || value < FROM_RESULT || value > Userdata::MAX_LEVEL)
        return false;
    origin = value;
    return true;
}

void StrengthenRegistration::registerScreen() {
    ke::SceneRegistry::getInstance().add("strengthen", [](const std::string& argument) -> ke::Scene* {
        int origin = 0;
        if (!parseOrigin(argument, origin)) return nullptr;
        Userdata::sharedUserdata();
        if (origin == FROM_RESULT) return Strengthen::CreateScene(true);
        return origin == 0 ? Strengthen::CreateScene() : Strengthen::CreateScene(origin);
    });
    ke::StateDumpRegistry::getInstance().add("StrengthenScene", [](ke::Scene* scene) {
        return StrengthenStateDump::toJson(*static_cast<StrengthenScene*>(scene));
    });
}
