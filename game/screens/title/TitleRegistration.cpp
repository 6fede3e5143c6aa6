/*
 * Hands the title screen to three registries: a builder for its request, its first pictures under
 * the request's name, and a state dumper.
 */
#include "game/screens/title/TitleRegistration.h"

#include "engine/host/SceneRegistry.h"
#include "engine/host/StateDumpRegistry.h"
#include "game/navigation/ScreenFlow.h"
#include "game/screens/title/TitleStateDump.h"
#include "game/screens/title/WelcometoGame.h"

void TitleRegistration::registerScreen() {
    // The other screens come back to the title without restarting its music.
    ScreenFlow::addScene<TitleRequest>([](const TitleRequest&) { return WelcometoGame::CreateScene(); });
    ke::SceneRegistry::getInstance().setPictures(TitleRequest::NAME,
                                                 [](const std::string&) { return WelcometoGame::firstPictures(); });
    // The cast is unchecked, so this dumper must only be given a WelcometoGame.
    ke::StateDumpRegistry::getInstance().add("WelcometoGame", [](ke::Scene* scene) {
        return TitleStateDump::toJson(*static_cast<WelcometoGame*>(scene));
    });
}
