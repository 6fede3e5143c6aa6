#include "game/screens/draw/CardDrawRegistration.h"

#include <charconv>
#include <string>

#include "engine/platform/SceneRegistry.h"
#include "engine/platform/StateDumpRegistry.h"
#include "game/screens/draw/CardLayer.h"
#include "game/screens/draw/CardScene.h"
#include "game/screens/draw/CardStateDump.h"

namespace {

// The card draw is entered from the level map alone and always returns there, so the origin is only
// checked to be a number.
bool isOrigin(const std::string& argument) {
    int origin = 0;
    const char* end = argument.data() + argument.size();
    auto [rest, error] = std::from_chars(argument.data(), end, origin);
    return error == std::errc() && rest == end;
}

}  // namespace

void CardDrawRegistration::registerScreen() {
    ke::SceneRegistry::getInstance().add("draw", [](const std::string& argument) -> ke::Scene* {
        if (!isOrigin(argument)) return nullptr;
        return CardLayer::CreateScene();
    });
    ke::StateDumpRegistry::getInstance().add("CardScene", [](ke::Scene* scene) {
        const CardLayer* layer = static_cast<CardScene*>(scene)->getCardLayer();
        return layer ? CardStateDump::toJson(*layer) : std::string(R"({"scene": "CardScene"})");
    });
}
