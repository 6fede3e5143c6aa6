#include "game/tutorial/BattleGuide.h"

#include "engine/scene/Node.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"
#include "game/tutorial/GuideBattle.h"
#include "game/tutorial/GuideLayer.h"

namespace {

constexpr float START_DELAY = 3.0f;
constexpr float WOOD_ITEM_DELAY = 5.0f;
constexpr float HAND_OVER_DELAY = 0.5f;
constexpr float AFTER_UPGRADE_DELAY = 1.0f;
constexpr float TASK_DELAY = 24.5f;
constexpr float BOMB_DELAY = 2.0f;
constexpr float POTION_DELAY = 0.2f;
constexpr int FIRE2_ENERGY = 200;
constexpr int ICE_ENERGY = 150;
constexpr int WOOD2_ENERGY = 50;
constexpr int BOMB_WAVE = 6;
constexpr int BOMB_CROWD = 6;
constexpr int POTION_LIMIT = 29;
constexpr int BOMB_SLOT = 5;
const char* const WOOD_DEFENSIVE2_KEY = "toGuideTipesWooddefensive2";

// The part of the tutorial a reaction belongs to, which must be on for it to happen.
enum class Part {
    BATTLE,         // the building steps, on any level
    BATTLE_LEVEL1,  // the building steps, on level 1 only
    TASK_LEVEL1,
    BOMB,
    POTION,
};

DataInit* registry() {
    return DataInit::sharedData();
}

bool firstLevel() {
    return registry()->getGameLevel() == 1;
}

bool partOn(Part part) {
    const DataInit* data = registry();
    if (!data->getIsGuide()) return false;
    switch (part) {
        case Part::BATTLE:
            return data->getIsGuideStartgame();
        case Part::BATTLE_LEVEL1:
            return data->getIsGuideStartgame() && firstLevel();
        case Part::TASK_LEVEL1:
            return data->getIsGuideTask() && firstLevel();
        case Part::BOMB:
            return data->getIsGuideBomb();
        case Part::POTION:
            return data->getIsGuideYaoshui();
    }
    return false;
}

// The part a step's overlay belongs to: the side steps of the bomb, the potion and the tasks, or the
// building steps.
Part partOf(GuideLayer::Entry entry) {
    if (entry == &GuideLayer::toGuideTipesBomb) return Part::BOMB;
    if (entry == &GuideLayer::toGuideTipesYaoshui) return Part::POTION;
    if (entry == &GuideLayer::toGuideTipesTask || entry == &GuideLayer::toGuideTipesTaskContinue)
        return Part::TASK_LEVEL1;
    return Part::BATTLE;
}

bool atStep(Part part, GUIDE_STEPS step) {
    return partOn(part) && registry()->getGuideStep() == step;
}

}  // namespace

// What a cue does at a step: the first row whose cue and step match and whose part is on reacts.
struct BattleGuide::Reaction {
    Cue cue;
    GUIDE_STEPS step;
    Part part;
    void (BattleGuide::*react)();
};

const BattleGuide::Reaction BattleGuide::REACTIONS[] = {
    {Cue::WOOD_PRESSED, GUIDE_WOOD_ITEM, Part::BATTLE, &BattleGuide::toWoodDefensive},
    {Cue::BAR_PLACED, GUIDE_WOOD_DEFENSIVE, Part::BATTLE_LEVEL1, &BattleGuide::toFireItem},
    {Cue::FIRE_PRESSED, GUIDE_FIRE_ITEM, Part::BATTLE, &BattleGuide::toFireDefensive},
    {Cue::BAR_PLACED, GUIDE_FIRE_DEFENSIVE, Part::BATTLE_LEVEL1, &BattleGuide::toUpgradeFireDefensive},
    {Cue::BAR_TOUCHED, GUIDE_UPGRADE_FIRE_DEFENSIVE, Part::BATTLE, &BattleGuide::toShowUpgradeFireDefensive},
    {Cue::BAR_UPGRADED, GUIDE_SHOW_UPGRADE_FIRE_DEFENSIVE, Part::BATTLE, &BattleGuide::afterUpgrade},
    {Cue::BAR_PLACED, GUIDE_FIRE_DEFENSIVE2, Part::BATTLE_LEVEL1, &BattleGuide::toBeforeIceItem},
    {Cue::ICE_PRESSED, GUIDE_BEFORE_ICE_ITEM, Part::BATTLE, &BattleGuide::toIceDefensive},
    {Cue::BAR_PLACED, GUIDE_ICE_DEFENSIVE, Part::BATTLE_LEVEL1, &BattleGuide::toWoodItem2},
    {Cue::BAR_TOUCHED, GUIDE_WOOD_ITEM2, Part::BATTLE, &BattleGuide::toWoodDefensive2},
    {Cue::BAR_PLACED, GUIDE_WOOD_ITEM2, Part::BATTLE_LEVEL1, &BattleGuide::woodPlacedEarly},
    {Cue::BAR_PLACED, GUIDE_WOOD_DEFENSIVE2, Part::BATTLE_LEVEL1, &BattleGuide::startGuideTipesOver},
    {Cue::MENU_PRESSED, GUIDE_TASK, Part::TASK_LEVEL1, &BattleGuide::menuAtTask},
    {Cue::BOMB_PRESSED, GUIDE_BOMB, Part::BOMB, &BattleGuide::bombGuideTipesOver},
    {Cue::POTION_PRESSED, GUIDE_YAOSHUI, Part::POTION, &BattleGuide::yaoshuiGuideTipesOver},
};

// A step that comes when its moment does, checked every frame while the battle goes on. The name is
// its own timer's, so that triggers close together never take each other's place.
// A trigger whose part of the tutorial has ended by the time its show comes due shows nothing.
struct BattleGuide::Trigger {
    const char* name;
    Entry entry;
    float delay;
    bool (BattleGuide::*due)() const;
    Part part;
};

const BattleGuide::Trigger BattleGuide::TRIGGERS[TRIGGER_COUNT] = {
    {"toGuideTipesFiredefensive2", &GuideLayer::toGuideTipesFiredefensive2, HAND_OVER_DELAY,
     &BattleGuide::fire2Due, Part::BATTLE},
    {"toGuideTipesIceitem", &GuideLayer::toGuideTipesIceitem, HAND_OVER_DELAY, &BattleGuide::iceDue,
     Part::BATTLE},
    {"toGuideTipesWooditem2", &GuideLayer::toGuideTipesWooditem2, HAND_OVER_DELAY, &BattleGuide::wood2Due,
     Part::BATTLE},
    {"toGuideTipesTask", &GuideLayer::toGuideTipesTask, TASK_DELAY, &BattleGuide::taskDue, Part::TASK_LEVEL1},
    {"toGuideTipesBomb", &GuideLayer::toGuideTipesBomb, BOMB_DELAY, &BattleGuide::bombDue, Part::BOMB},
    {"toGuideTipesYaoshui", &GuideLayer::toGuideTipesYaoshui, POTION_DELAY, &BattleGuide::potionDue,
     Part::POTION},
};

BattleGuide::BattleGuide(GuideBattle& battle) : m_battle(battle) {}

ke::Node& BattleGuide::layer() const {
    return *m_battle.layer();
}

void BattleGuide::schedule(std::function<void()> fn, float delay, const std::string& key) {
    layer().scheduleOnce([fn = std::move(fn)](float) { fn(); }, delay, key);
}

void BattleGuide::start() {
    layer().schedule([this](float dt) { perFrame(dt); }, "guidePerFrame");
    if (!partOn(Part::BATTLE_LEVEL1)) return;
    registry()->setGuideStep(GUIDE_BEGIN);
    schedule([this] { show(&GuideLayer::toGuideTipesStart); }, START_DELAY, "toGuideTipesStart");
    schedule([this] { show(&GuideLayer::toGuideTipesWooditem); }, WOOD_ITEM_DELAY, "toGuideTipesWooditem");
}

void BattleGuide::heard(Cue cue) {
    const GUIDE_STEPS step = registry()->getGuideStep();
    for (const Reaction& reaction : REACTIONS) {
        if (reaction.cue != cue || reaction.step != step || !partOn(reaction.part)) continue;
        (this->*reaction.react)();
        return;
    }
}

void BattleGuide::buildPressed(DEFENSIVE_TYPE type) {
    switch (type) {
        case DEFENSIVE_TYPE_WOOD:
            heard(Cue::WOOD_PRESSED);
            break;
        case DEFENSIVE_TYPE_FIRE:
            heard(Cue::FIRE_PRESSED);
            break;
        case DEFENSIVE_TYPE_ICE:
            heard(Cue::ICE_PRESSED);
            break;
        default:
            break;
    }
}

void BattleGuide::fieldEvent(const FieldEvent& event) {
    switch (event.kind) {
        case FieldEvent::Kind::BAR_PLACED:
            heard(Cue::BAR_PLACED);
            break;
        case FieldEvent::Kind::BAR_TOUCHED:
            heard(Cue::BAR_TOUCHED);
            break;
        case FieldEvent::Kind::BAR_UPGRADED:
            heard(Cue::BAR_UPGRADED);
            break;
    }
}

bool BattleGuide::barsTakeTouches() const {
    // The last building step waits for the element button over the panel, not for another bar.
    return !atStep(Part::BATTLE_LEVEL1, GUIDE_WOOD_DEFENSIVE2);
}

void BattleGuide::show(Entry entry) {
    layer().removeChildByTag(GuideLayer::TAG);
    // Without its overlay a step could never be finished, so the battle is only frozen under one.
    if (!GuideLayer::showOn(&layer(), entry)) return;
    m_shownEntry = entry;
    m_battle.freezeEnemies(true);
}

void BattleGuide::unfreeze() {
    m_battle.freezeEnemies(false);
}

void BattleGuide::removeGuide() {
    layer().removeChildByTag(GuideLayer::TAG);
}

void BattleGuide::handOver(Entry entry, float delay, const std::string& key) {
    unfreeze();
    removeGuide();
    if (delay <= 0.0f) {
        show(entry);
    } else {
        schedule([this, entry] { showWhenFree(entry, [this, entry] { show(entry); }); }, delay, key);
    }
}

void BattleGuide::toWoodDefensive() {
    handOver(&GuideLayer::toGuideTipesWooddefensive, HAND_OVER_DELAY, "toGuideTipesWooddefensive");
    m_battle.focusCell(0, 4);
}

void BattleGuide::toFireItem() {
    handOver(&GuideLayer::toGuideTipesFireitem, HAND_OVER_DELAY, "toGuideTipesFireitem");
}

void BattleGuide::toFireDefensive() {
    handOver(&GuideLayer::toGuideTipesFiredefensive, HAND_OVER_DELAY, "toGuideTipesFiredefensive");
    m_battle.focusCell(0, 2);
}

void BattleGuide::toUpgradeFireDefensive() {
    handOver(&GuideLayer::toGuideTipesUpgradeFiredefensive, HAND_OVER_DELAY,
             "toGuideTipesUpgradeFiredefensive");
}

void BattleGuide::toShowUpgradeFireDefensive() {
    handOver(&GuideLayer::toGuideTipesShowUpgradeFiredefensive, 0.0f, "toGuideTipesShowUpgradeFiredefensive");
}

void BattleGuide::afterUpgrade() {
    unfreeze();
    removeGuide();
    schedule([] { registry()->setGuideStep(GUIDE_AFTER_UPGRADE); }, AFTER_UPGRADE_DELAY, "guideAfterUpgrade");
}

void BattleGuide::toBeforeIceItem() {
    registry()->setGuideStep(GUIDE_BEFORE_ICE_ITEM);
    unfreeze();
    removeGuide();
}

void BattleGuide::toIceDefensive() {
    handOver(&GuideLayer::toGuideTipesIcedefensive, HAND_OVER_DELAY, "toGuideTipesIcedefensive");
}

void BattleGuide::toWoodItem2() {
    registry()->setGuideStep(GUIDE_WOOD_ITEM2);
    unfreeze();
    removeGuide();
}

void BattleGuide::toWoodDefensive2() {
    // The step's ring will stand on the panel's right element button; OK must already press it.
    m_battle.focusOperate(0, 1);
    unfreeze();
    removeGuide();
    // A panel closed by the time the step shows has no button left to ring; the bar is tapped again.
    auto showIt = [this] {
        show(m_battle.isOperateShown() ? &GuideLayer::toGuideTipesWooddefensive2
                                       : &GuideLayer::toGuideTipesWooditem2);
    };
    schedule([this, showIt] { showWhenFree(&GuideLayer::toGuideTipesWooddefensive2, showIt); },
             HAND_OVER_DELAY, WOOD_DEFENSIVE2_KEY);
}

void BattleGuide::woodPlacedEarly() {
    // The player pressed the element button before its step came up: the building part is done.
    if (!layer().isScheduled(WOOD_DEFENSIVE2_KEY)) return;
    layer().unschedule(WOOD_DEFENSIVE2_KEY);
    startGuideTipesOver();
}

void BattleGuide::startGuideTipesOver() {
    registry()->setGuideStep(GUIDE_BUILDING_DONE);
    unfreeze();
    removeGuide();
    registry()->updateGuideStartgame(false);
}

void BattleGuide::menuAtTask() {
    removeGuide();
    // The pause list carries the task tour on; where none could be opened the battle must not stay
    // frozen behind a menu press, so it goes on and the task part ends here.
    if (m_battle.isPauseListOpen()) return;
    unfreeze();
    m_battle.resumeBattle();
    taskGuideTipesOver();
}

void BattleGuide::bombGuideTipesOver() {
    registry()->setGuideStep(GUIDE_BOMB);
    unfreeze();
    removeGuide();
    registry()->updateGuideBomb(false);
}

void BattleGuide::yaoshuiGuideTipesOver() {
    unfreeze();
    removeGuide();
    registry()->updateGuideYaoshui(false);
}

void BattleGuide::taskGuideTipesOver() {
    registry()->updateGuideTask(false);
}

void BattleGuide::toGuideTipesTaskContinue() {
    removeGuide();
    show(&GuideLayer::toGuideTipesTaskContinue);
}

bool BattleGuide::fire2Due() const {
    return atStep(Part::BATTLE, GUIDE_AFTER_UPGRADE) && m_battle.getEnergyHp() >= FIRE2_ENERGY;
}

bool BattleGuide::iceDue() const {
    return atStep(Part::BATTLE, GUIDE_BEFORE_ICE_ITEM) && m_battle.getEnergyHp() >= ICE_ENERGY;
}

bool BattleGuide::wood2Due() const {
    return atStep(Part::BATTLE, GUIDE_WOOD_ITEM2) && m_battle.getEnergyHp() >= WOOD2_ENERGY;
}

bool BattleGuide::taskDue() const {
    return atStep(Part::TASK_LEVEL1, GUIDE_BUILDING_DONE);
}

bool BattleGuide::bombDue() const {
    return firstLevel() && partOn(Part::BOMB) && Userdata::sharedUserdata()->prop[BOMB_SLOT] > 0 &&
           m_battle.getWave() == BOMB_WAVE && m_battle.getEnemiesAlive() > BOMB_CROWD;
}

bool BattleGuide::potionDue() const {
    const int potions = Userdata::sharedUserdata()->propHp;
    return partOn(Part::POTION) && m_battle.getCrystalHp() < m_battle.getMaxCrystalHp() && potions >= 1 &&
           potions <= POTION_LIMIT;
}

void BattleGuide::trigger(int index) {
    const Trigger& due = TRIGGERS[index];
    m_fired[index] = true;
    m_battle.resumeBattle();
    unfreeze();
    removeGuide();
    const Entry entry = due.entry;
    const Part part = due.part;
    schedule(
        [this, entry, part] {
            if (partOn(part)) showWhenFree(entry, [this, entry] { show(entry); });
        },
        due.delay, due.name);
}

void BattleGuide::showWhenFree(Entry entry, std::function<void()> showIt) {
    // A step of the same part replaces an overlay the player has already gone past.
    if (layer().getChildByTag(GuideLayer::TAG) && partOf(m_shownEntry) != partOf(entry)) {
        m_waiting.push_back(std::move(showIt));
    } else {
        showIt();
    }
}

void BattleGuide::perFrame(float) {
    // A trigger resumes the whole battle, which must not wake one that its end, a pack or the pause
    // list has frozen.
    if (!registry()->getIsGuide() || !m_battle.goesOn()) return;
    if (!m_waiting.empty() && !layer().getChildByTag(GuideLayer::TAG)) {
        const std::function<void()> next = m_waiting.front();
        m_waiting.erase(m_waiting.begin());
        next();
    }
    for (int i = 0; i < TRIGGER_COUNT; ++i) {
        const auto due = TRIGGERS[i].due;
        if (!m_fired[i] && (this->*due)()) trigger(i);
    }
}
