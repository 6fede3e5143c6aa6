/*
 * Makes the battle available to a host by name, with its picture list, state dump and pack opener,
 * and registers the result and pause screens. A named start parses the level, stores it in the
 * shared data and then creates the scene.
 */
#include "game/battle/BattleRegistration.h"

#include <charconv>
#include <string>

#include "engine/platform/SceneRegistry.h"
#include "engine/platform/StateDumpRegistry.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/BattleStateDump.h"
#include "game/battle/GameScene.h"
#include "game/data/DataInit.h"
#include "game/packs/BattlePackOpener.h"
#include "game/player/Userdata.h"
#include "game/screens/pause/PauseRegistration.h"
#include "game/screens/result/ResultRegistration.h"

namespace {

// The level of "battle:LEVEL", or 0 when the argument is not a level.
int levelOf(const std::string& argument) {
    int level = 0;
    const char* end = argument.data() + argument.size();
    auto [rest, error] = std::from_chars(argument.data(), end, level);
    // The whole argument must be a number in range: "12" gives 12, while "12a" stops before the
    // end and gives 0, as do "0" and an empty argument.
    if (error != std::errc() || rest != end || level < 1 || level > Userdata::MAX_LEVEL) return 0;
    return level;
}

}  // namespace

void BattleRegistration::registerBattle() {
    BattleScreens::setPackOpener(&BattlePackOpener::open);
    ke::SceneRegistry::getInstance().add("battle", [](const std::string& argument) -> ke::Scene* {
        const int level = levelOf(argument);
        if (level == 0) return nullptr;
        Userdata::sharedUserdata();
        // CreateScene takes no level, so it has to be set in the shared data beforehand.
        DataInit::sharedData()->setGameLevel(level);
        return GameScene::CreateScene();
    });
    ke::SceneRegistry::getInstance().setPictures("battle",
                                                 [](const std::string&) { return GameScene::atlases(); });
    ke::StateDumpRegistry::getInstance().add("GameScene", [](ke::Scene* scene) {
        // The cast is unchecked and relies on the name "GameScene" being used for scenes of that
        // class.
        return BattleStateDump::toJson(*static_cast<GameScene*>(scene));
    });
    ResultRegistration::registerScreen();
    PauseRegistration::registerScreen();
}
