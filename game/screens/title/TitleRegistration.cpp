#include "game/screens/title/TitleRegistration.h"

#include <string>

#include "engine/platform/SceneRegistry.h"
#include "engine/platform/StateDumpRegistry.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/title/TitleStateDump.h"
#include "game/screens/title/WelcometoGame.h"

void TitleRegistration::registerScreen() {
    ke::SceneRegistry::getInstance().add(ScreenFlow::title(), [](const std::string& argument) -> ke::Scene* {
        // The other screens come back to the title without restarting its music.
        if (!argument.empty()) return nullptr;
        return WelcometoGame::CreateScene();
    });
    ke::StateDumpRegistry::getInstance().add("WelcometoGame", [](ke::Scene* scene) {
        return TitleStateDump::toJson(*static_cast<WelcometoGame*>(scene));
    });
}
