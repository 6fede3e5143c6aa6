#include "tools/bot/BotHands.h"

#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHud.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/battle/OperatePanel.h"
#include "game/data/FieldTables.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/ButtonSprite.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyManager.h"
#include "tools/bot/BattleView.h"
#include "tools/bot/BotInput.h"

namespace {

// The width of every bar's picture; the snap to the nearest point forgives a little either way.
constexpr float BAR_WIDTH = 180;
// How far below a bar's point the finger starts the bar that joins it: past the bar's 40-point
// height, short of half the 90 points between lattice rows.
constexpr float JOIN_BELOW = 35;
// Frames the battle needs to show what a tap opened before the next tap.
constexpr int SETTLE_FRAMES = 3;

BattleHud* hud() {
    ItemManager* items = GameScene::m_itemManager;
    return items ? items->getHud() : nullptr;
}

std::optional<ke::Vec2> centreOf(const ke::Node* node) {
    if (!node || !node->isVisible()) return std::nullopt;
    const ke::Size size = node->getContentSize();
    return node->convertToWorldSpace(ke::Vec2(size.width / 2, size.height / 2));
}

Defensive* barOn(int point) {
    DefensiveManager* lattice = GameScene::m_defensiveManager;
    if (!lattice) return nullptr;
    for (Defensive* bar : lattice->getDefensives()) {
        if (!bar->dead && bar->getDefensiveLocation() == point && bar->getIsTouch() && bar->isVisible())
            return bar;
    }
    return nullptr;
}

}  // namespace

ke::Vec2 BotHands::pointPosition(int point) {
    return VisibleRect::center() + LATTICE_POSITIONS[point];
}

ke::Vec2 BotHands::dragStartFor(const ke::Vec2& point, float barWidth) {
    return {point.x - barWidth / 2 + 80, point.y};
}

bool BotHands::start(const BotMove& move) {
    m_steps.clear();
    m_next = 0;
    BattleHud* h = hud();
    if (!h) return false;
    switch (move.kind) {
        case BotMove::Kind::SpeedUp: {
            ke::MenuItemImage* speed = h->buttons().speed1;
            if (!centreOf(speed)) return false;
            tap([speed] { return centreOf(speed); });
            return true;
        }
        case BotMove::Kind::Bomb: {
            ke::MenuItemImage* bomb = h->buttons().bomb;
            if (!bomb || !bomb->isEnabled()) return false;
            tap([bomb] { return centreOf(bomb); });
            return true;
        }
        case BotMove::Kind::Potion: {
            ke::MenuItemImage* potion = h->actions().potionButton();
            if (!potion || !potion->isEnabled()) return false;
            tap([potion] { return centreOf(potion); });
            return true;
        }
        case BotMove::Kind::Build:
            return build(move.point, move.type);
        case BotMove::Kind::Join:
            return join(move.point, move.type);
        case BotMove::Kind::Upgrade:
            return onPanel(move.point, [](const OperatePanel& p) { return p.upgradeButton(); });
        case BotMove::Kind::Remove:
            return onPanel(move.point, [](const OperatePanel& p) { return p.backoutButton(); });
        case BotMove::Kind::Target:
            return target(move.enemy);
        case BotMove::Kind::None:
            break;
    }
    return false;
}

bool BotHands::selectElement(DEFENSIVE_TYPE type) {
    DefensiveManager* lattice = GameScene::m_defensiveManager;
    BattleHud* h = hud();
    if (!lattice || !h) return false;
    if (lattice->getDefensiveType() == type) return true;
    ke::MenuItemImage* button = h->build().button(type);
    if (!button || !button->isEnabled()) return false;
    tap([button] { return centreOf(button); });
    wait(SETTLE_FRAMES);
    return true;
}

bool BotHands::build(int point, DEFENSIVE_TYPE type) {
    if (point < 1 || point > BattleView::POINTS || !selectElement(type)) return false;
    drag(dragStartFor(pointPosition(point), BAR_WIDTH));
    return true;
}

// A touch on a standing bar opens its panel, so the second bar of a pair is dragged from just below
// it: still nearer to its point than to the next row's, and off every bar's touch area.
bool BotHands::join(int point, DEFENSIVE_TYPE type) {
    if (point < 1 || point > BattleView::POINTS || !barOn(point) || !selectElement(type)) return false;
    drag(dragStartFor(pointPosition(point), BAR_WIDTH) - ke::Vec2(0, JOIN_BELOW));
    return true;
}

void BotHands::drag(const ke::Vec2& from) {
    const ke::Vec2 to = from + ke::Vec2(1, 0);
    m_steps.push_back(Step{Phase::Down, [from] { return std::optional(from); }});
    m_steps.push_back(Step{Phase::Move, [to] { return std::optional(to); }});
    m_steps.push_back(Step{Phase::Up, [to] { return std::optional(to); }});
    wait(SETTLE_FRAMES);
}

bool BotHands::onPanel(int point, std::function<const ke::Node*(const OperatePanel&)> button) {
    Defensive* bar = barOn(point);
    BattleHud* h = hud();
    if (!bar || !h) return false;
    // A grade-1 ice bar answers only near its top edge; every other bar in its middle.
    tap([point]() -> std::optional<ke::Vec2> {
        Defensive* target = barOn(point);
        if (!target) return std::nullopt;
        const ke::Sprite* sprite = target->getDefensiveSprite();
        const ke::Size size = sprite->getContentSize();
        const bool iceTop =
            target->getDefensiveType() == DEFENSIVE_TYPE_ICE && target->getDefensiveGrade() == 1;
        return sprite->convertToWorldSpace(
            ke::Vec2(size.width / 2, iceTop ? size.height - 5 : size.height / 2));
    });
    wait(SETTLE_FRAMES);
    OperatePanel* panel = &h->panel();
    tap([panel, button]() -> std::optional<ke::Vec2> {
        if (!panel->isOperateShown()) return std::nullopt;
        return centreOf(button(*panel));
    });
    wait(SETTLE_FRAMES);
    return true;
}

// A touch on an enemy near the crystal makes it the crystal's target; the enemy is looked up again
// when the finger comes down, as it may have died meanwhile.
bool BotHands::target(const void* enemy) {
    EnemyManager* enemies = GameScene::m_enemyManager;
    if (!enemies || !enemy) return false;
    tap([enemy]() -> std::optional<ke::Vec2> {
        EnemyManager* manager = GameScene::m_enemyManager;
        if (!manager) return std::nullopt;
        for (Enemy* e : manager->getEnemies()) {
            if (e == enemy && !e->isDead()) return BattleView::battlePlace(*e);
        }
        return std::nullopt;
    });
    wait(SETTLE_FRAMES);
    return true;
}

void BotHands::tap(Where where) {
    m_steps.push_back(Step{Phase::Down, where});
    m_steps.push_back(Step{Phase::Up, nullptr});
}

void BotHands::wait(int frames) {
    for (int i = 0; i < frames; ++i) m_steps.push_back(std::nullopt);
}

void BotHands::frame() {
    if (m_next >= m_steps.size()) {
        m_steps.clear();
        m_next = 0;
        return;
    }
    const std::optional<Step>& step = m_steps[m_next++];
    if (!step) return;
    if (step->phase == Phase::Down) {
        const std::optional<ke::Vec2> at = step->where ? step->where() : std::nullopt;
        // Nothing to touch any more (the bar died, the panel closed): the rest of the move is void.
        if (!at) {
            m_steps.clear();
            m_next = 0;
            return;
        }
        touch(Phase::Down, *at);
        return;
    }
    if (!m_isDown) return;
    const std::optional<ke::Vec2> at = step->where ? step->where() : std::optional(m_last);
    touch(step->phase, at.value_or(m_last));
}

void BotHands::touch(Phase phase, const ke::Vec2& at) {
    switch (phase) {
        case Phase::Down:
            m_input.touchDown(at);
            m_isDown = true;
            break;
        case Phase::Move:
            m_input.touchMove(at);
            break;
        case Phase::Up:
            m_input.touchUp(at);
            m_isDown = false;
            break;
    }
    m_last = at;
}
