#include "game/screens/result/ResultRegistration.h"

#include <nlohmann/json.hpp>

#include "engine/host/StateDumpRegistry.h"
#include "engine/scene/Label.h"
#include "game/battle/BattleStateDump.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/screens/result/GameEnd.h"

namespace {

const GameEnd* resultOn(const ke::Node* scene) {
    for (const ke::Node* child : scene->getChildren()) {
        if (const auto* screen = dynamic_cast<const GameEnd*>(child)) return screen;
    }
    return nullptr;
}

nlohmann::json stateOf(const GameEnd& screen) {
    const WinResult& win = screen.getWinResult();
    const int level = screen.getLevel();
    return {{"type", screen.getType()},
            {"focus", screen.getFocusName() ? screen.getFocusName() : ""},
            {"stars", win.stars},
            {"gold", win.gold},
            {"chipKind", win.chipKind},
            {"chips", win.chips},
            {"levelStar", DataInit::sharedData()->getUpLevelStar(level)},
            {"nextLevelStar", DataInit::sharedData()->getUpLevelStar(level + 1)},
            {"stones", screen.getStoneLabel() ? screen.getStoneLabel()->getString() : ""}};
}

// A pack declined at the defeat offer ends the level, which freezes the battle with the pack in it just
// as it starts to slide away; it would stay there under the result screen. Its way out is let run.
void letClosingPacksLeave(ItemManager& items) {
    for (ke::Node* child : items.getChildren()) {
        auto* pack = dynamic_cast<Package_pop*>(child);
        if (!pack || !pack->isClosing()) continue;
        pack->resume();
        if (ke::Node* content = pack->getContentLayer()) content->resume();
    }
}

}  // namespace

void ResultRegistration::registerScreen() {
    ScreenFlow::addPopup<ResultRequest>(&ResultRegistration::create);
}

ke::Node* ResultRegistration::create(const ResultRequest& request, ke::Node& parent) {
    GameEnd* screen = GameEnd::create(static_cast<GAME_END_TYPE>(request.endType));
    if (!screen) return nullptr;
    // The pack starts its way out only after the battle has asked for this screen.
    for (ke::Node* child : parent.getChildren()) {
        auto* controller = dynamic_cast<ItemManager*>(child);
        if (!controller) continue;
        // A bar's operate panel left open would show through the screen's dim behind the stars.
        controller->hideOperateButton();
        screen->scheduleOnce([controller](float) { letClosingPacksLeave(*controller); }, 0.0f,
                             "closing_packs");
        break;
    }
    return screen;
}

std::string ResultRegistration::dumpBattle(ke::Scene* scene) {
    auto* battle = static_cast<GameScene*>(scene);
    nlohmann::json state = nlohmann::json::parse(BattleStateDump::toJson(*battle));
    if (const GameEnd* screen = resultOn(battle)) state["result"] = stateOf(*screen);
    return state.dump();
}
