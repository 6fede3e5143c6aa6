/*
 * Five buttons are built once, parked off the screen, and moved around whichever bar is touched.
 * Opening the panel records the unit, asks the battle field to describe it, and from its element
 * and grade decides which buttons to show and what amounts they carry. A press on upgrade or
 * remove describes the unit again, takes the price from OperatePanelPrices, settles the energy
 * with ItemManager, changes the field and then closes the panel. An element button closes the
 * panel first and then leaves the adding to the HUD.
 */
#include "game/battle/OperatePanel.h"

#include "engine/actions/Animate.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleFocus.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleHudField.h"
#include "game/battle/ItemManager.h"
#include "game/battle/OperatePanelPrices.h"
#include "game/units/Defensive.h"
#include "game/navigation/ButtonSprite.h"

const ke::Vec2 OperatePanel::AWAY(-1000, -1000);

namespace {

// Accepts null because addButton returns null when a button cannot be created; the rest of the
// panel then works without it.
void hideAway(ButtonSprite* button) {
    if (!button) return;
    button->setVisible(false);
    button->setPosition(OperatePanel::AWAY);
}

// Hidden buttons wait together off the screen, where a touch could still reach them.
bool isShown(ke::Ref* sender) {
    // A sender that is null or no ButtonSprite counts as shown, so a direct call to a callback is
    // not turned away here.
    const auto* button = dynamic_cast<ButtonSprite*>(sender);
    return !button || button->isVisible();
}

void showAt(ButtonSprite* button, const ke::Vec2& at) {
    if (!button) return;
    button->setVisible(true);
    button->setPosition(at);
}

}  // namespace

OperatePanel::OperatePanel(BattleHud& hud, ke::Node* layer) : m_hud(hud), m_layer(layer) {
    m_upgrade = addButton("button_upgrade.png", TAG_UPGRADE, &OperatePanel::upgradeCallback);
    m_backout = addButton("button_backout.png", TAG_BACKOUT, &OperatePanel::backoutCallback);
    m_fire = addButton("menuitem_fire.png", TAG_FIRE, &OperatePanel::button_fire);
    m_wood = addButton("menuitem_wood.png", TAG_WOOD, &OperatePanel::button_wood);
    m_ice = addButton("menuitem_ice.png", TAG_ICE, &OperatePanel::button_ice);
    m_upgradeTag.emplace(m_upgrade, EnergyTag::Kind::COST);
    m_refundTag.emplace(m_backout, EnergyTag::Kind::REFUND);
    // An element's price depends on its type alone, so it is set once here. The upgrade and refund
    // tags are kept as members because showOperateButton changes their amounts for each bar.
    for (DEFENSIVE_TYPE type : {DEFENSIVE_TYPE_FIRE, DEFENSIVE_TYPE_WOOD, DEFENSIVE_TYPE_ICE})
        EnergyTag(elementButton(type), EnergyTag::Kind::COST).setAmount(Defensive::energyCost(type));
}

ButtonSprite* OperatePanel::addButton(const char* file, int tag, void (OperatePanel::*handler)(ke::Ref*)) {
    ButtonSprite* button = ButtonSprite::create(file);
    if (!button) return nullptr;
    // A button without its picture is only logged: it is still wired up, added and returned, but
    // gets no size here.
    if (!button->getMenu()) ke::log("Battle: no button %s", file);
    // The highlight frame takes its size from the button; the picture stays centred on the button's
    // position.
    if (ke::Sprite* image = button->getMenu()) {
        const ke::Size& size = image->getContentSize();
        button->setContentSize(size);
        image->setPosition(size.width / 2, size.height / 2);
    }
    button->setCallbackFunc(this, handler);
    hideAway(button);
    m_layer->addChild(button, PANEL_Z, tag);
    return button;
}

ButtonSprite* OperatePanel::elementButton(DEFENSIVE_TYPE type) const {
    switch (type) {
        case DEFENSIVE_TYPE_FIRE:
            return m_fire;
        case DEFENSIVE_TYPE_WOOD:
            return m_wood;
        case DEFENSIVE_TYPE_ICE:
            return m_ice;
        default:
            return nullptr;
    }
}

// Places the buttons at fixed offsets from the bar: for a bar at (300, 400), upgrade goes to (257,
// 310), remove to (343, 310), and the elements to (257, 490) and (343, 490). It may be called
// again while the panel is open.
void OperatePanel::showOperateButton(ke::Node* unit, const ke::Vec2& at) {
    showAt(m_upgrade, at + ke::Vec2(-43, -90));
    showAt(m_backout, at + ke::Vec2(43, -90));
    selectedUnit = unit;
    BattleHudBar bar;
    const bool isBar = m_hud.field().describe(unit, bar);
    const int grade = bar.isIcewood ? bar.icewoodGrade : bar.grade;
    // At grade 3 there is nothing left to buy, so the upgrade button shown above goes away again
    // while remove stays.
    if (isBar && grade >= OperatePanelPrices::TOP_GRADE) hideAway(m_upgrade);
    m_upgradeTag->setAmount(OperatePanelPrices::upgradeCost(bar.type, bar.isIcewood, grade));
    m_refundTag->setAmount(OperatePanelPrices::refund(bar.type, bar.isIcewood, grade));
    m_isOperateShown = true;

    // Left and right slot for a fire bar, and for any type other than wood or ice. The branches
    // below replace both, so that a bar is not offered its own element.
    DEFENSIVE_TYPE pair[2] = {DEFENSIVE_TYPE_ICE, DEFENSIVE_TYPE_WOOD};
    if (bar.type == DEFENSIVE_TYPE_WOOD) {
        pair[0] = DEFENSIVE_TYPE_FIRE;
        pair[1] = DEFENSIVE_TYPE_ICE;
    } else if (bar.type == DEFENSIVE_TYPE_ICE) {
        pair[0] = DEFENSIVE_TYPE_FIRE;
        pair[1] = DEFENSIVE_TYPE_WOOD;
    }
    // All three go first, since the panel may still be open for another bar: moving from a fire
    // bar to a wood bar would otherwise leave the wood button standing at the old place.
    for (ButtonSprite* button : {m_fire, m_wood, m_ice}) hideAway(button);
    // Only elements that can join this bar are offered: the level must allow them and the lattice
    // take them (a combined ice-wood bar takes none).
    for (int slot = 0; slot < 2; ++slot) {
        // isBar is tested first, so the location of something that is no bar is never passed to
        // canAdd.
        const bool offered =
            isBar && m_hud.build().isAllowed(pair[slot]) && m_hud.field().canAdd(pair[slot], bar.location);
        m_shown[slot] = offered ? elementButton(pair[slot]) : nullptr;
    }
    showAt(m_shown[0], at + ke::Vec2(-43, 90));
    showAt(m_shown[1], at + ke::Vec2(43, 90));
    m_hud.focus().showOperate(isBar ? bar.location : 0);
}

// Clears selectedUnit, so a callback must finish its work on the unit before calling this. Calling
// it on a closed panel changes no button but still sends the focus back to the lattice.
void OperatePanel::hideOperateButton() {
    for (ButtonSprite* button : {m_upgrade, m_backout, m_fire, m_wood, m_ice}) hideAway(button);
    m_shown = {};
    selectedUnit = nullptr;
    m_isOperateShown = false;
    m_hud.focus().returnToLattice();
}

// Keeps selectedUnit, a plain pointer, from naming a unit that is gone. The unit is only compared,
// not used, and a call for any other unit leaves the panel open.
void OperatePanel::hideOperateButtonIfDead(ke::Node* unit) {
    if (m_isOperateShown && unit == selectedUnit) hideOperateButton();
}

// A press the battle's phase refuses leaves the panel open; any accepted press closes it, even
// when the energy falls short.
void OperatePanel::upgradeCallback(ke::Ref* button) {
    if (!isShown(button) || !m_hud.items().takes(BattleInput::PANEL)) return;
    BattleHudBar bar;
    if (m_isOperateShown && m_hud.field().describe(selectedUnit, bar)) {
        const int grade = bar.isIcewood ? bar.icewoodGrade : bar.grade;
        const int cost = OperatePanelPrices::upgradeCost(bar.type, bar.isIcewood, grade);
        ItemManager& items = m_hud.items();
        // For a fire bar at grade 1 the cost is 300: 299 energy brings only the warning, 300 is
        // enough. A cost of 0 means there is no upgrade to sell, so neither branch runs.
        if (items.getEnergyHp() < cost) {
            items.energyShortWarning();
        } else if (cost > 0) {
            m_hud.field().upgrade(selectedUnit);
            items.reduceEnergyHp(cost);
            showUpgradeEffect(bar.position + ke::Vec2(0, 10));
        }
    }
    hideOperateButton();
}

// Plays up to three effects: a flash in the layer's parent, and an arrow and stars in the layer
// itself. Each is skipped alone if its resource is missing, and each removes itself when finished.
// The same coordinates serve both parents, so the effects line up only while the layer is not
// offset from its parent.
void OperatePanel::showUpgradeEffect(const ke::Vec2& at) {
    if (ke::Node* scene = m_layer->getParent()) {
        if (ke::Animation* flash = ke::AnimationCache::getInstance()->getAnimation("upgrade_anim")) {
            ke::Sprite* sprite = ke::Sprite::create();
            sprite->setPosition(at);
            scene->addChild(sprite, 0);
            sprite->runAction(ke::Sequence::create(ke::Animate::create(flash), ke::RemoveSelf::create()));
        }
    }
    if (ke::Sprite* arrow = ke::Sprite::create("defensive_upgrade.png")) {
        arrow->setPosition(at);
        // Starts transparent for the fade-in; the arrow then appears in 0.1 s, rises 20 units in
        // 0.2 s and fades in 0.5 s, 0.8 s in all.
        arrow->setOpacity(0);
        m_layer->addChild(arrow, PANEL_Z);
        arrow->runAction(ke::Sequence::create(ke::FadeIn::create(0.1f),
                                              ke::MoveBy::create(0.2f, ke::Vec2(0, 20)),
                                              ke::FadeOut::create(0.5f), ke::RemoveSelf::create()));
    }
    if (ke::ParticleSystem* stars = ke::ParticleSystem::create("upgrade_star.plist")) {
        stars->setAutoRemoveOnFinish(true);
        stars->setPosition(at);
        m_layer->addChild(stars, PANEL_Z);
    }
}

void OperatePanel::backoutCallback(ke::Ref* button) {
    if (!isShown(button) || !m_hud.items().takes(BattleInput::PANEL)) return;
    BattleHudBar bar;
    if (m_isOperateShown && m_hud.field().describe(selectedUnit, bar)) {
        const int grade = bar.isIcewood ? bar.icewoodGrade : bar.grade;
        // The refund follows the grade just read, for example 25 for a wood bar at grade 2. Both
        // steps need the unit's data, so they come before the panel closes and forgets it.
        m_hud.items().plusEnergyHp(OperatePanelPrices::refund(bar.type, bar.isIcewood, grade), bar.position);
        m_hud.field().remove(selectedUnit);
    }
    hideOperateButton();
}

void OperatePanel::button_fire(ke::Ref* button) {
    if (!isShown(button)) return;
    addElement(DEFENSIVE_TYPE_FIRE);
}

void OperatePanel::button_wood(ke::Ref* button) {
    if (!isShown(button)) return;
    addElement(DEFENSIVE_TYPE_WOOD);
}

void OperatePanel::button_ice(ke::Ref* button) {
    if (!isShown(button)) return;
    addElement(DEFENSIVE_TYPE_ICE);
}

void OperatePanel::addElement(DEFENSIVE_TYPE type) {
    if (!m_hud.items().takes(BattleInput::PANEL)) return;
    // Closing comes first because it returns the key focus to the lattice, and addElementAtFocus
    // works from that focus. Unlike an upgrade, no energy is checked or charged in this method.
    hideOperateButton();
    m_hud.addElementAtFocus(type);
}
