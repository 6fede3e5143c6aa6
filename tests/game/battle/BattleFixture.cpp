/*
 * Sets up and drives a whole battle for tests. Setup prepares the store, resources, seed and host,
 * then replaces the popup openers with ones that write the request into a list. After that, start
 * builds the scene for a level and runs its first frame, and the test moves time on in fixed
 * steps. Teardown undoes the shared state, much of which lives in singletons.
 */
#include "tests/game/battle/BattleFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/navigation/ScreenFlow.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyManager.h"

void BattleFixture::SetUp() {
    GameStoreTest::SetUp();
    useResources(std::string(KE_TEST_DIR) + "/fixtures/game/battle");
    // The seed has to be in the environment before start builds the battle.
    setenv("KELVANE_SEED", "7", 1);
    ke::Director::getInstance()->reset();
    // Double speed works through this time scale, so a value left by another battle would change
    // how much game time a frame covers.
    ke::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    host = std::make_unique<RecordingHostBridge>();
    // What the battle asked for is noted, and nothing is opened.
    ScreenFlow::addPopup<PackRequest>([this](const PackRequest& request, ke::Node&) -> ke::Node* {
        screens.push_back(textOf(request));
        return nullptr;
    });
    ScreenFlow::addPopup<ResultRequest>([this](const ResultRequest& request, ke::Node&) -> ke::Node* {
        screens.push_back(textOf(request));
        return nullptr;
    });
}

void BattleFixture::TearDown() {
    ke::Director::getInstance()->reset();
    ke::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    // The openers capture this fixture, so they are cleared before it is destroyed.
    ScreenFlow::addPopup<PackRequest>(nullptr);
    ScreenFlow::addPopup<ResultRequest>(nullptr);
    host.reset();
    unsetenv("KELVANE_SEED");
    GameStoreTest::TearDown();
}

void BattleFixture::start(int level, bool isAddtime, bool isAddenergy, bool isAddenergyup,
                          bool isAddcrystal) {
    // A fresh store is a first run, which would lay the tutorial over level 1.
    if (!withTutorial) DataInit::sharedData()->updateGuide(false);
    DataInit::sharedData()->setGameLevel(level);
    scene = GameScene::CreateScene(isAddtime, isAddenergy, isAddenergyup, isAddcrystal);
    // On failure this leaves start alone; the calling test carries on.
    ASSERT_NE(scene, nullptr);
    ke::Director::getInstance()->runWithScene(scene);
    frames(1);
}

void BattleFixture::frames(int count) {
    for (int i = 0; i < count; ++i) ke::Director::getInstance()->mainLoop(STEP);
}

void BattleFixture::seconds(float wallSeconds) {
    // Rounding keeps a product just below a whole number from losing a frame: 0.2 s gives 12
    // frames.
    frames(static_cast<int>(std::lround(wallSeconds * 60)));
}

ItemManager* BattleFixture::items() {
    return GameScene::m_itemManager;
}

EnemyManager* BattleFixture::enemies() {
    return GameScene::m_enemyManager;
}

std::vector<Enemy*> BattleFixture::field() {
    return enemies()->getEnemies();
}

void BattleFixture::kill(Enemy* enemy) {
    enemy->reduceHp(enemy->getEnemyHp());
}
