/*
 * Plays small levels in a running GameScene and checks waves, clock, resources, targeting, damage,
 * freezes and the end of a battle. A test calls start with a level and sometimes boosts, lets time
 * pass with seconds, frames or runUntil, then reads the static managers of GameScene. Many waits
 * come in pairs, one just short of a deadline and one just past it, so a timer that is early or
 * late fails on one side. Screens the battle asks for are collected as strings such as pack:2 or
 * result:0. The Director is shared, so a test that starts a second fresh battle resets it first.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleStateDump.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/layout/VisibleRect.h"
#include "game/player/Userdata.h"
#include "game/units/AttackSlots.h"
#include "game/units/DefensiveManager.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyManager.h"
#include "game/units/EnemyState.h"
#include "game/units/FieldGrid.h"
#include "game/units/FraiseManager.h"
#include "game/units/HpProgress.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// Reads the clock through the static item manager, so it needs a battle to be up: that pointer is
// null once the last battle scene has gone.
std::string shownTime() {
    return GameScene::m_itemManager->getClock().text();
}

}  // namespace

class BattleScene : public BattleFixture {};

TEST_F(BattleScene, PublishesItsManagersAndReplacesAnimationsWhenBuiltAgain) {
    start(1);
    ke::Animation* first = ke::AnimationCache::getInstance()->getAnimation("enemy_1_forward_anim");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene->getChildByTag(3), GameScene::m_enemyManager);
    EXPECT_EQ(scene->getChildByTag(4), GameScene::m_itemManager);
    EXPECT_EQ(scene->getChildByTag(0), scene->getBackground());
    EXPECT_NE(GameScene::m_fraiseManager, nullptr);
    EXPECT_NE(GameScene::m_defensiveManager, nullptr);

    // This scene is built but not run, while the first one is still up. The static managers must
    // already point into the new scene by the time CreateScene returns.
    GameScene* second = GameScene::CreateScene();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getChildByTag(3), GameScene::m_enemyManager);
    EXPECT_EQ(second->getChildByTag(4), GameScene::m_itemManager);
    // Only the addresses are compared. A cached animation kept from the first battle would leave
    // the pointer equal.
    EXPECT_NE(ke::AnimationCache::getInstance()->getAnimation("enemy_1_forward_anim"), first);
    EXPECT_FALSE(DataInit::sharedData()->getIsAddtime());
    EXPECT_FALSE(DataInit::sharedData()->getIsAddcrystal());
}

TEST_F(BattleScene, ItsManagersAreForgottenWhenItGoesUnlessANewerBattleTookTheirPlace) {
    start(1);
    // The retry exists before the old scene is destroyed, so the static pointers already name its
    // managers when the old ones are torn down. Clearing them without checking whose they are
    // would leave the retry with null managers.
    GameScene* retry = GameScene::CreateScene();
    ASSERT_NE(retry, nullptr);
    ke::Director::getInstance()->replaceScene(retry);
    frames(2);
    EXPECT_EQ(retry->getChildByTag(GameScene::ENEMY_Z), GameScene::m_enemyManager);
    EXPECT_EQ(retry->getChildByTag(GameScene::FRAISE_Z), GameScene::m_fraiseManager);
    EXPECT_EQ(retry->getChildByTag(GameScene::LATTICE_Z), GameScene::m_defensiveManager);
    EXPECT_EQ(retry->getChildByTag(GameScene::ITEM_Z), GameScene::m_itemManager);

    // Now no newer battle has taken over, so the departing scene has to clear all four pointers
    // itself.
    ke::Director::getInstance()->replaceScene(ke::Scene::create());
    frames(2);
    EXPECT_EQ(GameScene::m_enemyManager, nullptr);
    EXPECT_EQ(GameScene::m_fraiseManager, nullptr);
    EXPECT_EQ(GameScene::m_defensiveManager, nullptr);
    EXPECT_EQ(GameScene::m_itemManager, nullptr);
}

TEST_F(BattleScene, WavesComeOnTheSpawningClockAndWaitForTheFieldToClear) {
    start(1);  // waves 1, 1, 2
    // The first enemy is due at 2.5 s and the second at 3.5 s. The checks at 2.45, 2.55, 3.45 and
    // 3.55 s sit on either side of those moments.
    seconds(2.45f);
    EXPECT_EQ(field().size(), 0u);
    seconds(0.1f);
    EXPECT_EQ(field().size(), 1u);
    seconds(0.9f);
    EXPECT_EQ(field().size(), 1u);
    seconds(0.1f);
    EXPECT_EQ(field().size(), 2u);
    seconds(5.0f);  // the break lasts while the wave stands
    EXPECT_EQ(field().size(), 2u);
    EXPECT_EQ(items()->getWaveShown(), 1);

    // Clearing the field ends the break: the shown wave goes from 1 to 2 one frame later, before
    // the third enemy exists.
    for (Enemy* enemy : field()) kill(enemy);
    frames(1);
    EXPECT_EQ(field().size(), 0u);
    EXPECT_EQ(items()->getWaveShown(), 2);
    EXPECT_TRUE(enemies()->isLastTipsShown());
    // The spawning clock stood through the break; its 0.1 s ticks bring the third enemy a second of
    // spawning time later, which is within the last tick of a wall-clock second.
    EXPECT_FLOAT_EQ(enemies()->getSpawnSeconds(), 3.5f);
    seconds(0.85f);
    EXPECT_EQ(field().size(), 0u);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(enemies()->getSpawnSeconds(), 4.5f);
    EXPECT_EQ(field().size(), 1u);
}

TEST_F(BattleScene, DoubleSpeedHalvesTheWaitAndPausingStopsIt) {
    start(1);
    // At double speed the 2.5 s of spawning time take 1.25 s of waiting: after 1.2 s the spawning
    // clock has reached 2.4, after 1.3 s it has reached 2.6.
    items()->toGameSpeed(true);
    seconds(1.2f);
    EXPECT_EQ(field().size(), 0u);
    seconds(0.1f);
    EXPECT_EQ(field().size(), 1u);

    items()->gamePause();
    const float spawning = enemies()->getSpawnSeconds();
    seconds(5.0f);
    EXPECT_EQ(enemies()->getSpawnSeconds(), spawning);
    EXPECT_EQ(field().size(), 1u);
    items()->gameResume();
    // Double speed has to survive the pause. From 2.6 the clock gains 1.2 and passes 3.5, where
    // the second enemy comes; at single speed it would reach only 3.2.
    seconds(0.6f);
    EXPECT_EQ(field().size(), 2u);
}

TEST_F(BattleScene, TheClockRunsOutOfferingTimeOnceAndRevivalRestartsAtThreeMinutes) {
    start(4, /*isAddtime=*/true);  // a dummy that neither moves nor dies
    EXPECT_EQ(shownTime(), "4:00");
    // Stops one second before the warning, to show that at 0:11 the seconds are still white and
    // nothing has been offered.
    ASSERT_TRUE(runUntil([] { return shownTime() == "0:11"; }, 240));
    auto* secondsLabel = static_cast<ke::Label*>(items()->getChildByName("seconds"));
    ASSERT_NE(secondsLabel, nullptr);
    EXPECT_EQ(secondsLabel->getColor(), ke::Color3B(255, 255, 255));
    EXPECT_TRUE(screens.empty());

    ASSERT_TRUE(runUntil([] { return shownTime() == "0:10"; }, 1.1f));
    EXPECT_EQ(secondsLabel->getColor(), ke::Color3B(245, 11, 60));
    EXPECT_EQ(screens, std::vector<std::string>{"pack:3"});
    EXPECT_TRUE(DataInit::sharedData()->getIsShowTimePop());
    seconds(3);  // the offer freezes the battle
    EXPECT_EQ(shownTime(), "0:10");

    // The offer holds the battle until it is answered with its own pack number; only then can the
    // clock go on to 0:00.
    items()->packAnswered(3);
    ASSERT_TRUE(runUntil([] { return shownTime() == "0:00"; }, 11));
    seconds(0.95f);
    EXPECT_FALSE(items()->getIsEnemyPaused());  // 0:00 stands for a full second
    seconds(0.1f);
    EXPECT_TRUE(items()->getIsEnemyPaused());
    seconds(1.7f);  // the time-out tip grows, stays and shrinks for 1.8 s
    // The freeze comes about 1.0 s after 0:00 appears. This check is therefore about 1.75 s into
    // the tip and the next about 1.9 s into it, either side of its 1.8 s.
    EXPECT_EQ(screens.size(), 1u);
    seconds(0.15f);
    EXPECT_EQ(screens.back(), "pack:2");
    EXPECT_EQ(DataInit::sharedData()->getOfferOrigin(), OFFER_FROM_BATTLE);

    // Revival gives 3:00 even though this battle began with the added minute at 4:00, and it lifts
    // the freeze left by the time-out.
    items()->gameRevival();
    EXPECT_EQ(shownTime(), "3:00");
    EXPECT_FALSE(items()->getIsEnemyPaused());
    // Runs past 0:10 a second time, which is where the first offer opened, to show that the list
    // of screens does not grow.
    ASSERT_TRUE(runUntil([] { return shownTime() == "0:09"; }, 185));
    EXPECT_EQ(screens.size(), 2u);  // the add-time offer shows once per installation
}

TEST_F(BattleScene, EnergyAndCrystalComeFromGradesFractionAndBoosts) {
    struct Case {
        bool time, energy, capacity, crystal;
        int levelMode;
        int energyHp, maxEnergyHp, crystalHp;
        std::vector<std::vector<int>> points;
    };
    // The energy boost lifts the start from 100 to 300. The middle number of an expected data
    // point is the item used, in the order capacity 3, energy 1, crystal 2. Level mode 2 moves the
    // report from 9008 to 9009.
    const Case cases[] = {
        {false, false, false, false, 1, 100, 1000, 500, {}},
        {true, true, true, true, 1, 300, 1200, 600, {{9008, 3, 1}, {9008, 1, 1}, {9008, 2, 1}}},
        {false, true, false, false, 2, 300, 1000, 500, {{9009, 1, 1}}},
    };
    for (const Case& c : cases) {
        Userdata::sharedUserdata()->levelMode = c.levelMode;
        // The host keeps its calls across battles, so without this the data points and the single
        // changeBg of an earlier row would be counted again.
        host->calls.clear();
        start(1, c.time, c.energy, c.capacity, c.crystal);
        EXPECT_EQ(items()->getEnergyHp(), c.energyHp);
        EXPECT_EQ(items()->getMaxEnergyHp(), c.maxEnergyHp);
        EXPECT_EQ(items()->getCrystalHp(), c.crystalHp);
        EXPECT_EQ(items()->getMaxCrystalHp(), c.crystalHp);
        EXPECT_EQ(host->dataPoints(), c.points);
        EXPECT_EQ(host->count("changeBg"), 1);
        // Takes the battle down so that the next row starts with a fresh scene and its own boosts.
        ke::Director::getInstance()->reset();
    }
}

TEST_F(BattleScene, EveryDeathPaysBySquareOfAbility) {
    start(3);  // abilities 1, 2, 3; energy starts at 100
    ASSERT_TRUE(runUntil([] { return field().size() == 3; }, 5));
    int expected = items()->getEnergyHp();
    // The rewards fit 30 times the square of the ability plus one: 30 x 2, 30 x 5 and 30 x 10.
    // Energy runs 100, 160, 310, 610. This relies on the front of the field being the weakest
    // enemy left, so the kills go in the order 1, 2, 3.
    for (int reward : {60, 150, 300}) {
        Enemy* weakest = field().front();
        kill(weakest);
        frames(1);
        expected += reward;
        EXPECT_EQ(items()->getEnergyHp(), expected);
    }
    // The bar shows the energy when the flying spark arrives, not before.
    auto* bar = static_cast<HpProgress*>(items()->getChildByName("energy_bar"));
    // The energy counts as soon as the enemy is dead, but the bar trails behind it. Code that
    // decides what the player can afford must read the manager and not the bar.
    EXPECT_LT(bar->getCurrentProgress(), static_cast<float>(expected));
    seconds(2.0f);
    EXPECT_FLOAT_EQ(bar->getCurrentProgress(), static_cast<float>(expected));
}

TEST_F(BattleScene, ATapOnAnEnemyNearTheCrystalMakesItTheTarget) {
    useResources(resourcesRoot());  // enemies need their pictures to be touched
    start(1);
    const float reach = VisibleRect::bottom().y + 315;
    // Two enemies within reach are needed because the crystal may already have selected one of
    // them; the other is then free to be chosen by the tap.
    ASSERT_TRUE(runUntil(
        [reach] {
            const auto enemies = field();
            return std::count_if(enemies.begin(), enemies.end(),
                                 [reach](Enemy* e) { return e->getBodyPosition().y <= reach; }) >= 2;
        },
        60));
    Enemy* chosen = nullptr;
    for (Enemy* enemy : field()) {
        // An enemy that is already selected would prove nothing, so only one that is not yet the
        // target is taken.
        if (enemy->getBodyPosition().y <= reach && !enemy->getIsSeleced()) chosen = enemy;
    }
    ASSERT_NE(chosen, nullptr);
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    // Touches enter the view in pixels while the enemy's position is in scene points, so it has to
    // be converted first.
    const ke::Vec2 pixel = view->pointToPixel(chosen->getBodyPosition());
    view->handleTouchBegin(1, pixel.x, pixel.y);
    view->handleTouchEnd(1, pixel.x, pixel.y);
    EXPECT_EQ(enemies()->getSelectedEnemy(), chosen);
    // The old target must lose its mark as the new one gains it, leaving exactly one selected
    // enemy on the field.
    for (Enemy* enemy : field()) EXPECT_EQ(enemy->getIsSeleced(), enemy == chosen);
}

TEST_F(BattleScene, ACrystalHitWarnsAtOneAndDestroysAtZero) {
    start(4);
    // 500 less 499 leaves 1, the lowest value at which the crystal still stands: the warning shows
    // and the battle goes on.
    items()->reduceCrystalHp(499);
    frames(1);
    EXPECT_TRUE(items()->getChildByName("hurt_warning")->isVisible());
    EXPECT_FALSE(items()->getIsEnemyPaused());

    ke::Director::getInstance()->reset();
    start(4);
    // More damage than the crystal has left. The result is held at 0 instead of going to -100, and
    // the warning gives way to the destroyed state.
    items()->reduceCrystalHp(600);
    frames(1);
    EXPECT_EQ(items()->getCrystalHp(), 0);
    EXPECT_FALSE(items()->getChildByName("hurt_warning")->isVisible());
    EXPECT_FALSE(items()->getChildByName("crystal")->isVisible());
    EXPECT_TRUE(items()->getIsEnemyPaused());
    // The defeat offer opens about 4 s after the loss: nothing at 3.9 s, pack:2 at 4.1 s.
    seconds(3.9f);
    EXPECT_TRUE(screens.empty());
    seconds(0.2f);
    EXPECT_EQ(screens, std::vector<std::string>{"pack:2"});

    items()->gameRevival();
    // Revival has refilled the crystal to 500, and the hit right after it must take nothing.
    items()->reduceCrystalHp(100);  // shielded for 8 s
    EXPECT_EQ(items()->getCrystalHp(), 500);
}

TEST_F(BattleScene, FreezingAndBurningDoNotStackAndDamageShowsWhatWasTaken) {
    start(5);  // one tough walker
    ASSERT_TRUE(runUntil([] { return !field().empty(); }, 3));
    Enemy* enemy = field().front();
    enemy->slowMove(1);
    const int frozenHp = enemy->getEnemyHp();
    EXPECT_LT(frozenHp, 100000);
    EXPECT_FLOAT_EQ(enemy->getSpeedFactor(), Enemy::SLOWED_SPEED);
    // The second freeze arrives while the first still holds. It must change neither the speed nor
    // the health, although the first one cost health.
    enemy->slowMove(3);
    EXPECT_EQ(enemy->getEnemyHp(), frozenHp);
    seconds(6.05f);
    EXPECT_FALSE(enemy->isSlowed());
    EXPECT_FLOAT_EQ(enemy->getSpeedFactor(), 1.0f);

    enemy->enemyFire(1);
    // Two burns started back to back are still over after 2.05 s, so the second does not add its
    // time to the first.
    enemy->enemyFire(1);
    EXPECT_TRUE(enemy->isBurning());
    seconds(2.05f);
    EXPECT_FALSE(enemy->isBurning());

    const int left = enemy->getEnemyHp();
    ASSERT_GT(left, 0);
    // Asks for 100 more than the enemy has. The floating number must be what was really lost, so
    // with 900 left a hit of 1000 shows 900.
    enemy->reduceHp(left + 100);
    const std::string shown = std::to_string(left);
    const auto& nodes = items()->getChildren();
    // The number is looked up by its text among the item manager's children, because a damage
    // label is added there like any other node.
    EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(), [&](ke::Node* node) {
        auto* label = dynamic_cast<ke::Label*>(node);
        return label && label->getString() == shown;
    }));
    EXPECT_TRUE(enemy->isDead());
}

TEST_F(BattleScene, AnEnemyTakesAnAttackSlotAboveTheCrystalAndTheCrystalKeepsItsTarget) {
    start(5);  // one tough, fast walker
    ASSERT_TRUE(
        runUntil([] { return !field().empty() && field().front()->getState() == ENEMY_STATE_ATTACK; }, 40));
    Enemy* enemy = field().front();
    // A slot is an x coordinate in scene points, which is why it can be compared with the body's x
    // below. The enemy manager's list holds the slots in use, here just this one.
    const int slot = enemy->getEnemyAttackPosX();
    EXPECT_NE(std::find(AttackSlots::SLOTS.begin(), AttackSlots::SLOTS.end(), slot),
              AttackSlots::SLOTS.end());
    EXPECT_EQ(enemies()->getAttackSlots(), std::vector<int>{slot});
    EXPECT_FLOAT_EQ(enemy->getBodyPosition().x, static_cast<float>(slot));
    EXPECT_LT(enemy->getBodyPosition().y, VisibleRect::bottom().y + 200);
    EXPECT_GT(enemy->getBodyPosition().y, VisibleRect::bottom().y + 190);

    const int hp = enemy->getEnemyHp();
    // At one strike a second, 2.1 s leave room for two strikes, so the crystal must be below 500
    // by now.
    seconds(2.1f);
    EXPECT_LT(items()->getCrystalHp(), 500);  // it strikes once a second
    EXPECT_TRUE(enemy->getIsSeleced());       // and the crystal keeps shooting it
    EXPECT_EQ(enemies()->getSelectedEnemy(), enemy);
    EXPECT_LT(enemy->getEnemyHp(), hp);
}

TEST_F(BattleScene, TheLevelIsWonOnlyWhenTheLastRowIsOutAndTheFieldIsClear) {
    start(1);  // tasks 10 and 11, third task 17
    ASSERT_TRUE(runUntil([] { return field().size() == 2; }, 4));
    for (Enemy* enemy : field()) kill(enemy);
    frames(1);
    // An empty field is not enough: the first wave is dead but the last row has yet to spawn.
    // Below, the reverse holds, with the last row out and its enemy still standing.
    EXPECT_FALSE(items()->getIsLevelWon());
    EXPECT_EQ(items()->getTaskCount(), 0);
    ASSERT_TRUE(runUntil([] { return field().size() == 1; }, 2));
    EXPECT_FALSE(items()->getIsLevelWon());
    kill(field().front());
    frames(1);
    EXPECT_TRUE(items()->getIsLevelWon());
    // The tasks are settled at the moment of winning. The count was 0 after the first wave and is
    // 3 now.
    EXPECT_EQ(items()->getTasks().doneIds(), (std::vector<int>{10, 11, 17}));
    EXPECT_EQ(items()->getTaskCount(), 3);

    const std::string before = shownTime();
    // The result screen follows the win by about 5 s: none at 4.9 s, result:0 at 5.1 s. The
    // enemies are frozen only once it is shown or being shown.
    seconds(4.9f);
    EXPECT_EQ(shownTime(), before);  // the clock stands once the level is won
    EXPECT_TRUE(screens.empty());
    seconds(0.2f);
    EXPECT_EQ(screens, std::vector<std::string>{"result:0"});
    EXPECT_TRUE(items()->getIsEnemyPaused());
}

TEST_F(BattleScene, ALevelWithoutRowsOrSettingIsOneEmptyWaveWithDefaultEnergy) {
    start(2);
    EXPECT_EQ(items()->getEnergyHp(), 500);
    EXPECT_TRUE(items()->getLevelSetting()->getIsIce());
    EXPECT_EQ(enemies()->getPcCount(), 1);
    // The field is empty from the start, yet the win waits until the spawning clock reaches the
    // first wave at 2.5 s: not won at 2.4 s, won at 2.6 s.
    seconds(2.4f);
    EXPECT_FALSE(items()->getIsLevelWon());
    seconds(0.2f);
    EXPECT_TRUE(items()->getIsLevelWon());
}

TEST_F(BattleScene, TheStateDumpSaysWhereTheBattleStands) {
    start(1);
    // At 3 s the first enemy (2.5 s) is out and the second (3.5 s) is not, which gives the single
    // living enemy expected below.
    seconds(3.0f);
    const nlohmann::json state = nlohmann::json::parse(BattleStateDump::toJson(*scene));
    for (const char* key : {"scene", "level", "clock", "crystalHp", "maxCrystalHp", "energyHp", "maxEnergyHp",
                            "wave", "waves", "enemiesAlive", "isLevelWon", "isEnemyPaused", "timeScale",
                            "taskCount", "tasksDone", "awaiting", "save"}) {
        EXPECT_TRUE(state.contains(key)) << key;
    }
    EXPECT_EQ(state["scene"], "GameScene");
    EXPECT_EQ(state["clock"], "2:59");
    EXPECT_EQ(state["waves"], 2);
    EXPECT_EQ(state["enemiesAlive"], 1);
    EXPECT_EQ(state["awaiting"], "");
    EXPECT_EQ(state["save"]["props"].size(), 9u);
    EXPECT_EQ(state["save"]["grades"], (std::vector<int>{1, 1}));
}

TEST_F(BattleScene, FrozenEnemiesStopTheClockAndTakeNoDamage) {
    start(5);
    ASSERT_TRUE(runUntil([] { return !field().empty(); }, 3));
    // Lets the enemy walk and the clock run first, so that standing still afterwards is a result
    // of the freeze.
    seconds(2.0f);
    Enemy* enemy = field().front();
    items()->pauseEnemy();
    EXPECT_TRUE(items()->getIsEnemyPaused());
    EXPECT_NE(items()->getChildByTag(ItemManager::TAG_PAUSE_SHADE), nullptr);
    const std::string frozenAt = shownTime();
    const ke::Vec2 frozenPlace = enemy->getBodyPosition();
    const int hp = enemy->getEnemyHp();
    seconds(3.0f);
    // Damage is refused while the enemies are frozen, even when it is dealt directly and not by a
    // bar or the crystal.
    enemy->reduceHp(50);
    EXPECT_EQ(shownTime(), frozenAt);
    EXPECT_EQ(enemy->getBodyPosition(), frozenPlace);
    EXPECT_EQ(enemy->getEnemyHp(), hp);

    items()->pauseEnemy();  // the same button again lets them go
    EXPECT_EQ(items()->getChildByTag(ItemManager::TAG_PAUSE_SHADE), nullptr);
    // The clock shows whole seconds, so the wait has to be longer than one for its text to change.
    seconds(1.1f);
    EXPECT_NE(shownTime(), frozenAt);
    EXPECT_NE(enemy->getBodyPosition(), frozenPlace);
}

TEST_F(BattleScene, BarsHitTheEnemiesInTheirReach) {
    start(5);
    ASSERT_TRUE(runUntil([] { return !field().empty() && field().front()->getEnemyLocation() > 12; }, 10));
    Enemy* enemy = field().front();
    const int cell = enemy->getEnemyLocation();
    const int row = FieldGrid::rowOfCell(cell);
    const int lane = FieldGrid::laneOfCell(cell);
    // A bar on the lattice row above the enemy's row, over its lane: the enemy is in reach.
    BarSource bar;
    // Lattice points are numbered five to a row, and lanes above 5 are clipped to the fifth point.
    // An enemy in row 3, lane 2 gives 5 x 2 + 2 = 12, and one lattice row lower is 17.
    bar.point = 5 * (row - 1) + std::min(lane, 5);
    bar.y = enemy->getBodyPosition().y;

    bar.type = DEFENSIVE_TYPE_FIRE;
    // Being over the right point is not enough for a fire bar: its height must also be close to
    // the enemy's. At 31 points apart it misses, at 29 it burns.
    bar.y += 31;
    enemies()->reduceEnemyHp(bar, 30, 0);
    EXPECT_FALSE(enemy->isBurning());  // 31 points away
    bar.y -= 2;
    enemies()->reduceEnemyHp(bar, 30, 0);
    EXPECT_TRUE(enemy->isBurning());

    bar.type = DEFENSIVE_TYPE_WOOD;
    bar.isIcewood = true;
    const int before = enemy->getEnemyHp();
    enemies()->reduceEnemyHp(bar, 100, 0);
    const int struck = enemy->getEnemyHp();
    EXPECT_LT(struck, before);
    enemies()->reduceEnemyHp(bar, 100, 0);
    EXPECT_EQ(enemy->getEnemyHp(), struck);  // once per bar
    // Only the point changes, and that alone makes it count as another bar. An enemy therefore
    // remembers ice-wood hits by the bar's point.
    bar.point += 5;  // another ice-wood bar, a lattice row lower, still reaching the enemy
    enemies()->reduceEnemyHp(bar, 100, 0);
    EXPECT_LT(enemy->getEnemyHp(), struck);
}

TEST_F(BattleScene, ThePauseAndSpeedButtonsAnswerTaps) {
    useResources(resourcesRoot());  // the buttons need their pictures to be touched
    start(1);
    // Presses and releases on the same pixel, then runs one frame so that the battle has acted on
    // the tap before the test looks.
    auto tap = [](const ke::Vec2& at) {
        ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
        const ke::Vec2 pixel = view->pointToPixel(at);
        view->handleTouchBegin(1, pixel.x, pixel.y);
        view->handleTouchEnd(1, pixel.x, pixel.y);
        frames(1);
    };
    // These offsets from the visible edges repeat where the buttons stand. If the layout moves
    // them, the taps land on nothing and the test fails.
    const ke::Vec2 pauseAt = VisibleRect::rightBottom() + ke::Vec2(-125, 43);
    tap(pauseAt);
    EXPECT_TRUE(items()->getIsEnemyPaused());
    tap(pauseAt);  // the resume button now stands there
    EXPECT_FALSE(items()->getIsEnemyPaused());

    const ke::Vec2 speedAt(VisibleRect::right().x - 45, VisibleRect::top().y - 40);
    tap(speedAt);
    EXPECT_TRUE(items()->getIsSpeedUp());
    EXPECT_FLOAT_EQ(ke::Director::getInstance()->getScheduler()->getTimeScale(), 2.0f);
    // The count rises when double speed is switched on and stays when it is switched off, so two
    // taps count as one use.
    EXPECT_EQ(items()->getUpspeedCount(), 1);
    tap(speedAt);
    EXPECT_FALSE(items()->getIsSpeedUp());
    EXPECT_FLOAT_EQ(ke::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_EQ(items()->getUpspeedCount(), 1);
}
