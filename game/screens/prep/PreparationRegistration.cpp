#include "game/screens/prep/PreparationRegistration.h"

#include <charconv>

#include "engine/platform/SceneRegistry.h"
#include "engine/platform/StateDumpRegistry.h"
#include "game/player/Userdata.h"
#include "game/screens/PopupRegistry.h"
#include "game/screens/prep/InGameLayer_PopScence.h"
#include "game/screens/prep/PreparationStage.h"

int PreparationRegistration::levelOf(const std::string& argument) {
    int level = 0;
    const char* end = argument.data() + argument.size();
    auto [rest, error] = std::from_chars(argument.data(), end, level);
    if (error != std::errc() || rest != end || level < 1 || level > Userdata::MAX_LEVEL) return 0;
    return level;
}

void PreparationRegistration::registerScreen() {
    PopupRegistry::getInstance().add("preparation", [](const std::string& argument) -> ke::Node* {
        const int level = levelOf(argument);
        if (level == 0) return nullptr;
        InGameLayer_PopScence* popup = InGameLayer_PopScence::create();
        if (!popup) return nullptr;
        popup->setLevel(level);
        popup->setTitle();
        return popup;
    });
    ke::SceneRegistry::getInstance().add("preparation", [](const std::string& argument) -> ke::Scene* {
        const int level = levelOf(argument);
        return level == 0 ? nullptr : PreparationStage::create(level);
    });
    ke::StateDumpRegistry::getInstance().add("PreparationStage", [](ke::Scene* scene) {
        return static_cast<PreparationStage*>(scene)->dumpState();
    });
}
