#include "tools/bot/BotPlayer.h"

#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/host/Seed.h"
#include "engine/platform/UserDefault.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/data/ReadJson.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/result/ResultRegistration.h"
#include "game/units/DefensiveManager.h"
#include "tools/bot/BattleView.h"
#include "tools/bot/BotCamera.h"
#include "tools/bot/BotHands.h"

namespace {

// The remote's back key: every pack pop-up takes it as "no, thank you".
constexpr int KEY_BACK = 6;

struct Ending {
    bool reached = false;
    bool won = false;
    int stars = 0;
    std::vector<int> tasksDone;
};

int secondsOf(const std::string& clock) {
    const auto colon = clock.find(':');
    if (colon == std::string::npos) return 0;
    return std::atoi(clock.substr(0, colon).c_str()) * 60 + std::atoi(clock.substr(colon + 1).c_str());
}

}  // namespace

// The grades and items of the run, as the replay keeps them.
void BotPlayer::prepare(int level, int seed) {
    m_replay = BattleReplay();
    m_replay.version = KELVANE_VERSION;
    m_replay.level = level;
    m_replay.seed = seed;
    if (m_options.suggested) {
        const ke::Vector<SuggestLv*> suggested = ReadJson::parseSuggestLv();
        if (level <= static_cast<int>(suggested.size())) {
            m_replay.crystalGrade = suggested.at(level - 1)->getObj1_lv();
            m_replay.energyGrade = suggested.at(level - 1)->getObj2_lv();
        }
    }
    if (m_options.crystalGrade) m_replay.crystalGrade = m_options.crystalGrade;
    if (m_options.energyGrade) m_replay.energyGrade = m_options.energyGrade;
    if (m_options.bombs >= 0) m_replay.bombs = m_options.bombs;
    if (m_options.potions >= 0) m_replay.potions = m_options.potions;
}

bool BotPlayer::startBattle() {
    // Every level starts from a fresh save, so one level's bombs do not decide the next. The grades
    // go into the store before the save is read: the battle's upload reads the store again.
    ke::Director* director = ke::Director::getInstance();
    director->reset();
    director->getScheduler()->setTimeScale(1.0f);
    Userdata::purgeUserdata();
    DataInit::purgeData();
    m_replay.prepareSave();
    setenv("KELVANE_SEED", std::to_string(m_replay.seed).c_str(), 1);
    srand48(ke::seedFor(m_replay.seed));
    ke::Scene* scene = ScreenFlow::create(BattleRequest{.level = m_replay.level});
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

// A pack the battle offers (more time, a revival, a bomb when none is left) is declined like a
// player with no gold would; declining the revival is how a lost battle reaches its result.
bool BotPlayer::answerPopup() {
    ItemManager* items = GameScene::m_itemManager;
    if (!items) return false;
    for (ke::Node* child : items->getChildren()) {
        auto* pack = dynamic_cast<Package_pop*>(child);
        if (!pack || pack->isClosing()) continue;
        m_input.key(KEY_BACK);
        return true;
    }
    return false;
}

void BotPlayer::record(BotRun& run, int previousEnergy) const {
    const ItemManager* items = GameScene::m_itemManager;
    if (!items) return;
    if (items->getEnergyHp() < previousEnergy) run.energySpent += previousEnergy - items->getEnergyHp();
    run.timeLeft = items->getClock().text();
    run.secondsLeft = secondsOf(run.timeLeft);
    run.crystalHp = items->getCrystalHp();
    run.maxCrystalHp = items->getMaxCrystalHp();
    run.bombs = items->getUsebombCount();
    if (const DefensiveManager* lattice = GameScene::m_defensiveManager) {
        run.bars = lattice->getDefensiveCount();
        run.upgrades = lattice->getUpgradeCount();
    }
}

BotRun BotPlayer::play(int level, int seed, BotCamera* camera) {
    BotRun run;
    run.level = level;
    run.seed = seed;
    Ending ending;
    ScreenFlow::addPopup<ResultRequest>([&ending](const ResultRequest& request, ke::Node& battle) {
        ending.reached = true;
        ending.won = request.endType == GAME_END_WON;
        if (const ItemManager* items = GameScene::m_itemManager)
            ending.tasksDone = items->getTasks().doneIds();
        ending.stars = ending.won ? static_cast<int>(ending.tasksDone.size()) : 0;
        return ResultRegistration::create(request, battle);
    });
    prepare(level, seed);
    run.crystalGrade = m_replay.crystalGrade;
    run.energyGrade = m_replay.energyGrade;
    m_input.restart();
    if (!startBattle()) return run;
    ke::Director::getInstance()->setRunUnseen(camera == nullptr);
    BotHands hands(m_input);
    // A potion tapped after the last wave is gone does nothing: the count is what the save lost.
    const int potionsAtStart = Userdata::sharedUserdata()->propHp;
    ke::Director* director = ke::Director::getInstance();
    int energy = 0;
    while (!ending.reached && run.frames < FRAME_LIMIT) {
        m_input.setFrame(run.frames);
        if (hands.isBusy()) {
            hands.frame();
        } else if (run.frames % THINK_FRAMES == 0 && !answerPopup()) {
            const BotMove move = m_strategy.decide(readBattleView(), m_options.mode);
            if (hands.start(move)) {
                run.removals += move.kind == BotMove::Kind::Remove;
                run.aims += move.kind == BotMove::Kind::Target;
            }
        }
        if (camera) camera->beforeFrame(run.level, run.frames);
        director->mainLoop(STEP);
        if (camera) camera->afterFrame(run.level, run.frames);
        ++run.frames;
        record(run, energy);
        if (GameScene::m_itemManager) energy = GameScene::m_itemManager->getEnergyHp();
    }
    if (camera) camera->lastFrame(run.level, run.frames);
    run.potions = potionsAtStart - Userdata::sharedUserdata()->propHp;
    run.finished = ending.reached;
    run.won = ending.won;
    run.stars = ending.stars;
    run.tasksDone = ending.tasksDone;
    m_replay.frames = run.frames;
    m_replay.inputs = m_input.inputs();
    ScreenFlow::addPopup<ResultRequest>(&ResultRegistration::create);
    return run;
}
