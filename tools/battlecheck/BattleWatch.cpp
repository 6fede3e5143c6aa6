/*
 * Samples the running battle into BattleLook snapshots and turns differences between them, or
 * contradictions inside one, into recorded violations. Each frame needs beforeInputs, afterInputs
 * and afterFrame in that order, because afterFrame compares the new look with the two stored ones.
 * The two spans, inputs and frame, are checked apart so that a message says in which of them
 * something was spent. left relies on the win remembered from earlier frames, so it can judge
 * after the scene has gone.
 */
#include "tools/battlecheck/BattleWatch.h"

#include <algorithm>

#include "engine/scene/MenuItemImage.h"
#include "game/battle/BattleField.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleHudButtons.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/result/GameEnd.h"
#include "game/units/EnemyManager.h"

namespace {

constexpr int TAG_GUIDE = 99;
constexpr int WIN_POINT = 9004;

}  // namespace

// Without an item manager the look keeps its defaults; their crystal of 0 makes both inPlay and
// nothingElseFreezes false.
BattleLook BattleLook::of(GameScene& battle) {
    BattleLook look;
    ItemManager* items = GameScene::m_itemManager;
    if (!items) return look;
    look.phase = items->getState().phase();
    if (BattleHud* hud = items->getHud())
        look.resumeShown = hud->pauseButtonOnShow() == hud->buttons().resume;
    look.enemiesStand = GameScene::m_enemyManager && GameScene::m_enemyManager->isPaused();
    look.clockSeconds = items->getClock().getMinutes() * 60 + items->getClock().getSeconds();
    look.crystal = items->getCrystalHp();
    look.won = items->getIsLevelWon();
    for (ke::Node* child : items->getChildren()) {
        const auto* pack = dynamic_cast<const Package_pop*>(child);
        // A closing pack is skipped, so one offer may open while another is still leaving without
        // counting as two.
        if (pack && !pack->isClosing()) ++look.offers;
    }
    look.list = battle.getChildByTag(HudActions::TAG_PAUSE_LIST) != nullptr;
    look.result = std::any_of(battle.getChildren().begin(), battle.getChildren().end(),
                              [](ke::Node* child) { return dynamic_cast<GameEnd*>(child) != nullptr; });
    look.guide = items->getChildByTag(TAG_GUIDE) != nullptr;
    const Userdata* save = Userdata::sharedUserdata();
    look.bombs = save->prop[5];
    look.potions = save->propHp;
    look.energy = items->getEnergyHp();
    const LatticeCounters counters = BattleField().latticeCounters();
    look.barsPlaced = counters.defensiveCount;
    look.upgrades = counters.upgradeCount;
    return look;
}

bool BattleLook::nothingElseFreezes() const {
    // The clock's last second is the time-out's: its tip freezes the enemies with the pause button on show.
    return crystal > 0 && !won && offers == 0 && !list && !result && !guide && clockSeconds > 0;
}

bool BattleLook::inPlay() const {
    return phase == BattleState::Phase::PLAYING && crystal > 0 && !won && offers == 0 && !list && !result &&
           !resumeShown;
}

BattleWatch::BattleWatch(GameScene& battle, int level) : m_battle(battle), m_level(level) {}

// The text is the key: a repeat raises its counter and keeps the first frame, while other wording,
// such as another phase name, starts a new entry. The same text on frames 10, 11 and 12 gives one
// entry with 3 times from frame 10, and adds 3 to m_count.
void BattleWatch::violated(int frame, const std::string& what) {
    ++m_count;
    for (Broken& broken : m_broken) {
        if (broken.what != what) continue;
        ++broken.times;
        return;
    }
    m_broken.push_back({what, frame, 1});
}

std::vector<std::string> BattleWatch::violations() const {
    std::vector<std::string> lines;
    for (const Broken& broken : m_broken) {
        lines.push_back(broken.what + ": " + std::to_string(broken.times) + " time(s) from frame " +
                        std::to_string(broken.firstFrame));
    }
    return lines;
}

void BattleWatch::beforeInputs() {
    m_before = BattleLook::of(m_battle);
}

void BattleWatch::afterInputs() {
    m_afterInputs = BattleLook::of(m_battle);
}

// Only the look at the start of the span decides whether spending was allowed, so a cost paid in
// the very frame that ends the battle passes. Stocks break the rule by falling and build counters
// by rising; energy gained is ignored.
void BattleWatch::checkSpending(int frame, const BattleLook& from, const BattleLook& to, const char* when) {
    if (from.inPlay()) return;
    const std::string phase = BattleState::nameOf(from.phase);
    if (to.bombs < from.bombs)
        violated(frame, "a bomb spent " + std::string(when) + " in the " + phase + " phase");
    if (to.potions < from.potions)
        violated(frame, "a potion spent " + std::string(when) + " in the " + phase + " phase");
    if (to.energy < from.energy)
        violated(frame, "energy spent " + std::string(when) + " in the " + phase + " phase");
    if (to.barsPlaced > from.barsPlaced)
        violated(frame, "a bar built " + std::string(when) + " in the " + phase + " phase");
    if (to.upgrades > from.upgrades)
        violated(frame, "a bar upgraded " + std::string(when) + " in the " + phase + " phase");
}

void BattleWatch::afterFrame(int frame) {
    const BattleLook now = BattleLook::of(m_battle);
    m_everWon = m_everWon || now.won;
    if (now.energy < 0) violated(frame, "energy below 0");
    if (now.offers > 1) violated(frame, std::to_string(now.offers) + " offers open at once");
    if (now.resumeShown && !now.enemiesStand)
        violated(frame, "the resume button shows while the enemies walk");
    if (!now.resumeShown && now.nothingElseFreezes() && now.enemiesStand)
        violated(frame, "the pause button shows while only a pause freezes the enemies");
    const BattleLook& was = m_afterInputs;
    // A drop of exactly one second is taken as the clock running, for instance 125 to 124. The
    // state is judged from the look before the frame, so a battle that ends within this frame may
    // still tick once.
    if (now.clockSeconds == was.clockSeconds - 1) {
        if (was.crystal == 0) violated(frame, "the clock runs with the crystal destroyed");
        if (was.won) violated(frame, "the clock runs after the win");
        if (was.offers > 0 || was.list || was.result)
            violated(frame, "the clock runs under an offer or a screen");
        if (was.resumeShown) violated(frame, "the clock runs while the battle is paused");
    }
    if (now.phase == BattleState::Phase::PLAYING &&
        (now.crystal == 0 || now.won || now.offers > 0 || now.list || now.result))
        violated(frame, "the battle counts itself in play while it has ended or is covered");
    checkSpending(frame, m_before, m_afterInputs, "by an input");
    checkSpending(frame, m_afterInputs, now, "during the frame");
}

void BattleWatch::left(int frame, const std::vector<std::vector<int>>& dataPoints) {
    if (!m_everWon) return;
    // Level 57 is expected as the point {9005, 7, 1} and level 50 as {9004, 50, 1}.
    const int shown = m_level > 50 ? m_level - 50 : m_level;
    const int code = m_level > 50 ? WIN_POINT + 1 : WIN_POINT;
    const bool stored = std::any_of(dataPoints.begin(), dataPoints.end(), [&](const std::vector<int>& point) {
        // The size test comes first, so shorter points are never indexed.
        return point.size() == 3 && point[0] == code && point[1] == shown && point[2] == 1;
    });
    if (!stored) violated(frame, "a won level was left before its result was stored");
}
