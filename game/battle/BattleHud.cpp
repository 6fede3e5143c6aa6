/*
 * Turns taps, keys and reports from the field into actions of the battle display. Taps on the
 * build buttons and named key presses both end in menuCallback, which makes the build choice or
 * runs an item action and then, for most buttons, tells the guide. The chosen element is held
 * twice, by the field and by the build buttons, so a press and a later restore each set both.
 */
#include "game/battle/BattleHud.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "game/battle/BattleFocus.h"
#include "game/battle/BattleGuideLink.h"
#include "game/battle/BattleHudFieldLink.h"
#include "game/battle/BattleHudTouchGuard.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/battle/OperatePanel.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/tutorial/BattleGuide.h"

namespace {

constexpr float RESTORE_DELAY = 0.05f;

}  // namespace

// The order matters: the build buttons must exist before their first choice is read, and the
// actions and focus before the buttons are registered and guarded. The guide starts at once, so it
// comes last. Parts that receive *this here must not expect later members yet.
BattleHud::BattleHud(ItemManager& items, const BattleHudButtons& buttons, BuildButtons::Allowed allowed)
    : m_items(items), m_buttons(buttons), m_field(std::make_unique<BattleHudFieldLink>()) {
    m_build = std::make_unique<BuildButtons>(&items, buttons.menu, allowed,
                                             [this](ke::Ref* sender) { menuCallback(sender); });
    m_actions = std::make_unique<HudActions>(*this, &items);
    m_focus = std::make_unique<BattleFocus>(*this, &items);
    // The panel is reference counted: the reference from new belongs to this object, and the
    // destructor gives it up with release().
    m_panel = new OperatePanel(*this, &items);
    const DEFENSIVE_TYPE first = m_build->firstChoice();
    m_field->setDefensiveType(first);
    m_build->choose(first, false);
    m_focus->create_fangxian_node_list();
    registerFocusButtons();
    guardButtons();
    m_focus->setListenerKeyBoard();
    m_guideLink = std::make_unique<BattleGuideLink>(items, *this);
    m_guide = std::make_unique<BattleGuide>(*m_guideLink);
    m_guide->start();
}

BattleHud::~BattleHud() {
    m_panel->release();
}

void BattleHud::registerFocusButtons() {
    ke::Node* menu = m_buttons.menu;
    const std::pair<const char*, ke::Node*> named[] = {
        {BattleFocus::BTN_JIASHI, m_buttons.time},
        {BattleFocus::BTN_SPEED, m_buttons.speed2},
        {BattleFocus::BTN_HUO, m_build->button(DEFENSIVE_TYPE_FIRE)},
        {BattleFocus::BTN_MUTOU, m_build->button(DEFENSIVE_TYPE_WOOD)},
        {BattleFocus::BTN_BING, m_build->button(DEFENSIVE_TYPE_ICE)},
        {BattleFocus::BTN_ZHADAN, m_buttons.bomb},
        {BattleFocus::BTN_PAUSE, m_buttons.pause},
        {BattleFocus::BTN_MENU, m_buttons.menuButton},
    };
    for (const auto& [name, item] : named) {
        if (item) m_focus->addButton(name, menu, item);
    }
    if (ke::MenuItemImage* potion = m_actions->potionButton())
        m_focus->addButton(BattleFocus::BTN_XUEPIN, potion->getParent(), potion);
}

void BattleHud::guardButtons() {
    BattleHudTouchGuard* guard = BattleHudTouchGuard::create();
    // Behind every menu of the layer, in front of the lattice.
    m_items.addChild(guard, -1);
    // Buttons that replace each other can all be listed: covers() passes over items hidden at the
    // time of the touch, and guard() drops null ones.
    ke::Node* const items[] = {m_buttons.time,       m_buttons.speed1,         m_buttons.speed2,
                               m_buttons.bomb,       m_buttons.pause,          m_buttons.resume,
                               m_buttons.menuButton, m_actions->potionButton()};
    for (ke::Node* item : items) guard->guard(item);
    for (DEFENSIVE_TYPE type : {DEFENSIVE_TYPE_FIRE, DEFENSIVE_TYPE_WOOD, DEFENSIVE_TYPE_ICE})
        guard->guard(m_build->button(type));
}

EnemyManager* BattleHud::enemies() const {
    return GameScene::m_enemyManager;
}

void BattleHud::setField(std::unique_ptr<BattleHudField> field) {
    m_field = std::move(field);
    m_field->setDefensiveType(m_build->firstChoice());
}

bool BattleHud::menuCallback(ke::Ref* sender) {
    // A missing button is stored as null, so a null sender could otherwise match it and trigger
    // its action.
    if (!sender) return false;
    // True means the sender was recognised, not that it had an effect: a refused build press still
    // returns true.
    if (const DEFENSIVE_TYPE type = m_build->typeOf(sender); type != DEFENSIVE_TYPE_NONE) {
        pressBuildButton(type);
    } else if (sender == m_buttons.bomb) {
        m_actions->bomb();
        m_guide->bombPressed();
    } else if (sender == m_actions->potionButton()) {
        m_actions->potion();
        m_guide->potionPressed();
    } else if (sender == m_buttons.time) {
        m_actions->addTime();
    } else if (sender == m_buttons.menuButton) {
        m_actions->menu();
        m_guide->menuPressed();
    } else {
        return false;
    }
    return true;
}

void BattleHud::pressBuildButton(DEFENSIVE_TYPE type) {
    if (!m_build->isAllowed(type) || !m_items.takes(BattleInput::BUILD)) return;
    m_field->setDefensiveType(type);
    m_build->choose(type, true);
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON);
    m_focus->returnToLattice();
    m_guide->buildPressed(type);
}

void BattleHud::showLattice(bool shown) {
    m_items.showLattice(shown);
}

void BattleHud::showOperateButton(ke::Node* unit, const ke::Vec2& at) {
    if (m_items.takes(BattleInput::PANEL)) m_panel->showOperateButton(unit, at);
}

void BattleHud::hideOperateButton() {
    m_panel->hideOperateButton();
}

void BattleHud::hideOperateButtonIfDead(ke::Node* unit) {
    m_panel->hideOperateButtonIfDead(unit);
}

void BattleHud::bombUpdate2() {
    m_actions->bombUpdate2();
}

// Tests the same two conditions as pressBuildButton, because that method refuses silently and
// addBar would still build and charge for the bar.
void BattleHud::addElementAtFocus(DEFENSIVE_TYPE type) {
    // A level that forbids an element gets no bar of it from the operate panel either.
    if (!m_build->isAllowed(type) || !m_items.takes(BattleInput::BUILD)) return;
    // Read before pressBuildButton overwrites it, so that set_fangxian_state can put it back.
    savedBuildType = m_field->getDefensiveType();
    pressBuildButton(type);
    // The bar grows to the right, so it starts 100 to the left of the cell: a cell at x 400 gives
    // a start at x 300.
    m_field->addBar(type, m_focus->cellPosition() - ke::Vec2(100, 0));
    m_items.scheduleOnce([this](float dt) { set_fangxian_state(dt); }, RESTORE_DELAY, "set_fangxian_state");
}

// Bypasses pressBuildButton, so the restore plays no button sound, leaves the focus alone and is
// no press for the guide.
void BattleHud::set_fangxian_state(float) {
    m_field->setDefensiveType(savedBuildType);
    m_build->choose(savedBuildType, false);
}

void BattleHud::back() {
    if (!m_items.takes(BattleInput::BACK)) return;
    if (m_panel->isOperateShown()) {
        m_panel->hideOperateButton();
    } else {
        m_actions->openPauseList();
    }
}

void BattleHud::pressButton(const char* name) {
    ke::MenuItemImage* item = dynamic_cast<ke::MenuItemImage*>(m_focus->getButton(name));
    if (!item) return;
    // Build buttons take the press even while chosen; the others only while enabled.
    if (m_build->typeOf(item) != DEFENSIVE_TYPE_NONE || item->isEnabled()) menuCallback(item);
}

ke::Node* BattleHud::pauseButtonOnShow() const {
    // Whether the pause button is in place is read from its position, not its visible flag. The
    // result is null only when both buttons are missing.
    if (m_buttons.pause && VisibleRect::getVisibleRect().containsPoint(m_buttons.pause->getPosition()))
        return m_buttons.pause;
    return m_buttons.resume ? m_buttons.resume : m_buttons.pause;
}
