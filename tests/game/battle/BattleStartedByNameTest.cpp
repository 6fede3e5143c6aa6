#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/StateDumpRegistry.h"
#include "engine/scene/Scene.h"
#include "game/data/DataInit.h"
#include "game/screens/BattleRegistration.h"
#include "tests/game/battle/BattleFixture.h"

// Level 1 of the shipped data, started by name the way the desktop program starts it, played by nobody
// for 20000 frames with seed 7, then dumped.
class BattleStartedByName : public BattleFixture {};

TEST_F(BattleStartedByName, LevelOneLeftAloneWithSeedSevenIsLostAtTheDefeatOffer) {
    useResources(resourcesRoot());
    // Played by nobody, so not by a new player either: the tutorial would wait for its first press.
    DataInit::sharedData()->updateGuide(false);
    BattleRegistration::registerScreen();
    ke::SceneRegistry& scenes = ke::SceneRegistry::getInstance();
    EXPECT_EQ(scenes.create("battle:0"), nullptr);
    EXPECT_EQ(scenes.create("battle:1x"), nullptr);
    ke::Scene* battle = scenes.create("battle:1");
    ASSERT_NE(battle, nullptr);
    ke::Director::getInstance()->runWithScene(battle);
    frames(20000);

    ke::Scene* running = ke::Director::getInstance()->getRunningScene();
    const auto state = nlohmann::json::parse(ke::StateDumpRegistry::getInstance().dump(
        ke::StateDumpRegistry::className(typeid(*running)), running));
    EXPECT_EQ(state["scene"], "GameScene");
    EXPECT_EQ(state["level"], 1);
    // The seed fixes the outcome: the crystal alone cannot hold level 1.
    EXPECT_EQ(state["isLevelWon"], false) << state.dump();
    EXPECT_EQ(state["awaiting"], "pack:2") << state.dump();
    EXPECT_EQ(state["isEnemyPaused"], true) << state.dump();
}
