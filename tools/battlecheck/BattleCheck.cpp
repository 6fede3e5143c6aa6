/*
 * Plays one battle and gathers what happened into a Result. The host is wiped, a save is rolled
 * from the seed, and the battle scene is built and started; from then on a frame is inputs from
 * BattleMonkey, one step of the director, then the checks of BattleWatch. Play ends when the
 * director shows another scene or the frames run out. The battle's state is read through the
 * static GameScene::m_itemManager, which is tested for null before use.
 */
#include "tools/battlecheck/BattleCheck.h"

#include <array>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/Director.h"
#include "game/battle/BattleState.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "tools/battlecheck/BattleCheckHost.h"
#include "tools/battlecheck/BattleMonkey.h"
#include "tools/battlecheck/BattleWatch.h"

namespace {

constexpr float STEP = 1.0f / 60;
constexpr int TIME_ITEM = 4;
constexpr int STRONG_POTIONS = 40;

// A returning player with a few of everything the battle can spend, or nothing of it.
void prepareSave(BattleMonkey& monkey, int level) {
    // This is the monkey's own generator, so the seed fixes the save as well as the play. One roll
    // more or less here shifts the moves that follow.
    std::mt19937& random = monkey.random();
    Userdata* save = Userdata::sharedUserdata();
    auto upTo = [&random](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
    // Passes the rolled count minus the one held: with 1 held and 3 rolled, the argument is 2.
    save->updateBomb(upTo(4) - save->prop[5]);
    save->updateYaoshui(upTo(3) - save->propHp);
    save->updateStone(upTo(2) - save->prop[9]);
    save->prop[TIME_ITEM] = upTo(1);
    save->storeField(save->prop[TIME_ITEM]);
    save->updateMoney(upTo(1) * 5000);
    // Level 50 is still mode 1; level 51 is the first in mode 2.
    save->levelMode = level > 50 ? 2 : 1;
    if (monkey.strongCrystal()) {
        save->strengthenLv[1] = Userdata::MAX_GRADE;
        save->storeField(save->strengthenLv[1]);
        save->updateYaoshui(STRONG_POTIONS);
    }
    DataInit* data = DataInit::sharedData();
    data->updateGuide(false);
    data->updateIsShowTimePop(upTo(1) == 1);
}

}  // namespace

BattleCheck::Result BattleCheck::run(BattleCheckHost& host, int level, unsigned seed, int maxFrames) {
    Result result;
    result.level = level;
    result.seed = seed;
    // Has to come before prepareSave, since it purges the Userdata and DataInit that prepareSave
    // fills.
    host.startOver();
    setenv("KELVANE_SEED", std::to_string(seed).c_str(), 1);
    BattleMonkey monkey(seed);
    prepareSave(monkey, level);

    ke::Director* director = ke::Director::getInstance();
    auto* battle = dynamic_cast<GameScene*>(ScreenFlow::create(BattleRequest{.level = level}));
    if (!battle) {
        result.end = "not built";
        result.violationCount = 1;
        result.violations.push_back("the battle of level " + std::to_string(level) + " could not be built");
        return result;
    }
    // Held so the battle's nodes outlive the moment it is left, while the last look is taken.
    battle->retain();
    director->runWithScene(battle);
    // This step comes before the watch exists and is not counted in result.frames.
    director->mainLoop(STEP);
    BattleWatch watch(*battle, level);
    std::array<bool, BattleState::PHASE_COUNT> seen{};
    for (int frame = 1; frame <= maxFrames; ++frame) {
        watch.beforeInputs();
        monkey.act();
        monkey.help();
        watch.afterInputs();
        director->mainLoop(STEP);
        result.frames = frame;
        if (const ItemManager* items = GameScene::m_itemManager) result.clock = items->getClock().text();
        // Tested before afterFrame, so a battle that was left gets the closing look instead of the
        // regular one, and this frame adds no phase.
        if (director->getRunningScene() != battle) {
            watch.left(frame, host.dataPoints());
            result.end = "left";
            break;
        }
        watch.afterFrame(frame);
        // Sampled once after the step, so a phase entered and left within one step is not
        // recorded.
        if (const ItemManager* items = GameScene::m_itemManager)
            seen[static_cast<std::size_t>(items->getState().phase())] = true;
    }
    for (int phase = 0; phase < BattleState::PHASE_COUNT; ++phase) {
        if (seen[static_cast<std::size_t>(phase)])
            result.phases.push_back(BattleState::nameOf(static_cast<BattleState::Phase>(phase)));
    }
    // The end is still empty here when the loop ran out of frames.
    if (result.end.empty() && GameScene::m_itemManager)
        result.end = BattleState::nameOf(GameScene::m_itemManager->getState().phase());
    result.won = watch.everWon();
    result.violationCount = watch.count();
    result.violations = watch.violations();
    director->reset();
    battle->release();
    return result;
}
