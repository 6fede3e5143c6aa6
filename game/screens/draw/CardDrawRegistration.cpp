/*
 * Connects the card draw to the screen flow and the state dump; the contents of the request play
 * no part in building the scene.
 */
#include "game/screens/draw/CardDrawRegistration.h"

#include <string>

#include "engine/host/StateDumpRegistry.h"
#include "game/navigation/ScreenFlow.h"
#include "game/screens/draw/CardLayer.h"
#include "game/screens/draw/CardScene.h"
#include "game/screens/draw/CardStateDump.h"

void CardDrawRegistration::registerScreen() {
    ScreenFlow::addScene<CardDrawRequest>([](const CardDrawRequest&) { return CardLayer::CreateScene(); });
    ke::StateDumpRegistry::getInstance().add("CardScene", [](ke::Scene* scene) {
        // Without a card layer the dump still names the scene.
        const CardLayer* layer = static_cast<CardScene*>(scene)->getCardLayer();
        return layer ? CardStateDump::toJson(*layer) : std::string(R"({"scene": "CardScene"})");
    });
}
