/*
 * Connects the battle to the rest of the game: a factory for the scene, one for the pack pop-up,
 * the pictures to load early and the state dump. The factories run later, when a request arrives,
 * and answer nullptr to one they cannot serve.
 */
#include "game/screens/BattleRegistration.h"

#include "engine/host/SceneRegistry.h"
#include "engine/host/StateDumpRegistry.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/BattlePackOpener.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/result/ResultRegistration.h"

void BattleRegistration::registerScreen() {
    ScreenFlow::addScene<BattleRequest>([](const BattleRequest& request) -> ke::Scene* {
        if (request.level < 1 || request.level > Userdata::MAX_LEVEL) return nullptr;
        // Called for its effect alone: the save exists before the scene is built.
        Userdata::sharedUserdata();
        // The level travels through DataInit, not through CreateScene's arguments, so it is set
        // first.
        DataInit::sharedData()->setGameLevel(request.level);
        return GameScene::CreateScene(request.addTime, request.addEnergy, request.addEnergyUp,
                                      request.addCrystal);
    });
    ScreenFlow::addPopup<PackRequest>([](const PackRequest& request, ke::Node& parent) -> ke::Node* {
        // Packs open only over an ItemManager; a different parent gets nullptr.
        auto* items = dynamic_cast<ItemManager*>(&parent);
        return items ? BattlePackOpener::create(*items, request.kind) : nullptr;
    });
    // A battle started from the command line decodes its atlases while the window opens.
    ke::SceneRegistry::getInstance().setPictures(BattleRequest::NAME, [](const std::string& argument) {
        // An argument that cannot be decoded falls back to level 1's pictures.
        const std::optional<BattleRequest> request = BattleRequest::decode(argument);
        return GameScene::firstPictures(request ? request->level : 1);
    });
    ke::StateDumpRegistry::getInstance().add("GameScene", &ResultRegistration::dumpBattle);
}
