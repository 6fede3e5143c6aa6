/*
 * Builds the buttons for wood, ice and fire with their blocked marks, price tags and shared
 * selection marker, and switches them as one group. The constructor leaves no element chosen;
 * choose() then sets the enabled state of the buttons and moves the marker. Elements are turned
 * into array indices by slot(), and a button whose picture is missing stays null, so the lookups
 * can return null and their users check for it.
 */
#include "game/battle/BuildButtons.h"

#include <utility>

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/battle/EnergyTag.h"
#include "game/layout/VisibleRect.h"
#include "game/units/Defensive.h"

namespace {

constexpr float BUTTON_SCALE = 0.9f;
constexpr float MARKER_FADE = 0.3f;
// Above the main menu, whose items it marks.
constexpr int MARKER_Z = 51;
// From a button's centre down to its price tag: the lower rim of the button as drawn.
constexpr float TAG_BELOW_CENTRE = 33;

// The rows of LOOKS must keep the order of slot(): the constructor stores buttons by row number,
// while button() and blockedMark() read them back through slot(). Reordering one alone would pair
// elements with the wrong buttons.
struct Look {
    DEFENSIVE_TYPE type;
    const char* normal;
    const char* pressed;
};
// In slot order: wood, ice, fire.
constexpr Look LOOKS[3] = {{DEFENSIVE_TYPE_WOOD, "menuitem_wood.png", "menuitem_wood_press.png"},
                           {DEFENSIVE_TYPE_ICE, "menuitem_ice.png", "menuitem_ice_press.png"},
                           {DEFENSIVE_TYPE_FIRE, "menuitem_fire.png", "menuitem_fire_press.png"}};

}  // namespace

const ke::Vec2 BuildButtons::MARKER_AWAY(-100, -100);

BuildButtons::BuildButtons(ke::Node* layer, ke::Menu* menu, Allowed allowed,
                           std::function<void(ke::Ref*)> onPress)
    : m_allowed(allowed) {
    for (int i = 0; i < 3; ++i) {
        const Look& look = LOOKS[i];
        // The pressed picture doubles as the disabled one: the chosen element looks held down.
        ke::MenuItemImage* item = ke::MenuItemImage::create(look.normal, look.pressed, look.pressed, onPress);
        // A missing picture costs just this button; its array entries stay null and the other
        // elements are still built.
        if (!item) {
            ke::log("Battle: no button %s", look.normal);
            continue;
        }
        item->setScale(BUTTON_SCALE);
        item->setPosition(placeOf(look.type));
        menu->addChild(item);
        m_buttons[i] = item;
        if (ke::Sprite* mark = ke::Sprite::create("item_stop.png")) {
            // The mark is a child of the button, so it is placed in the button's own coordinates,
            // at the middle of its content size.
            const ke::Size& size = item->getContentSize();
            mark->setPosition(size.width / 2, size.height / 2);
            item->addChild(mark, 1);
            m_blocked[i] = mark;
        }
    }
    m_marker = ke::Sprite::create("defensive_selected.png");
    // An empty sprite stands in for a missing picture, because the lines below and choose() use
    // the marker without a null check.
    if (!m_marker) m_marker = ke::Sprite::create();
    m_marker->setScale(BUTTON_SCALE);
    m_marker->setPosition(MARKER_AWAY);
    layer->addChild(m_marker, MARKER_Z);
    // The prices stand above the marker, which would hide the chosen element's price.
    for (const Look& look : LOOKS) {
        if (!button(look.type)) continue;
        const ke::Vec2 at = placeOf(look.type) + ke::Vec2(0, -TAG_BELOW_CENTRE);
        // The EnergyTag object is a temporary. Its sprite and label live on as children of the
        // layer, which is enough because the price is not changed later. For fire the tag lies at
        // (45, 124 - 33) = (45, 91) from the left bottom corner.
        EnergyTag(layer, at, MARKER_Z + 1, EnergyTag::Kind::COST).setAmount(Defensive::energyCost(look.type));
    }
    // Nothing is chosen yet, so here a button is enabled exactly when its element is allowed.
    for (const Look& look : LOOKS) {
        const bool open = isAllowed(look.type);
        if (ke::MenuItemImage* item = button(look.type)) item->setEnabled(open);
        if (ke::Sprite* mark = blockedMark(look.type)) mark->setVisible(!open);
    }
}

// Gives -1 for a type without a button, which button() and blockedMark() turn into null.
int BuildButtons::slot(DEFENSIVE_TYPE type) {
    switch (type) {
        case DEFENSIVE_TYPE_WOOD:
            return 0;
        case DEFENSIVE_TYPE_ICE:
            return 1;
        case DEFENSIVE_TYPE_FIRE:
            return 2;
        default:
            return -1;
    }
}

ke::Vec2 BuildButtons::placeOf(DEFENSIVE_TYPE type) {
    const ke::Vec2 leftBottom = VisibleRect::leftBottom();
    switch (type) {
        case DEFENSIVE_TYPE_WOOD:
            return leftBottom + ke::Vec2(45, 43);
        case DEFENSIVE_TYPE_ICE:
            return leftBottom + ke::Vec2(125, 43);
        case DEFENSIVE_TYPE_FIRE:
            return leftBottom + ke::Vec2(45, 124);
        default:
            // Lets choose() clear the group with the same setPosition call: no element means the
            // waiting place.
            return MARKER_AWAY;
    }
}

DEFENSIVE_TYPE BuildButtons::firstChoice() const {
    for (DEFENSIVE_TYPE type : {DEFENSIVE_TYPE_FIRE, DEFENSIVE_TYPE_ICE, DEFENSIVE_TYPE_WOOD}) {
        if (isAllowed(type)) return type;
    }
    return DEFENSIVE_TYPE_NONE;
}

bool BuildButtons::isAllowed(DEFENSIVE_TYPE type) const {
    switch (type) {
        case DEFENSIVE_TYPE_WOOD:
            return m_allowed.wood;
        case DEFENSIVE_TYPE_ICE:
            return m_allowed.ice;
        case DEFENSIVE_TYPE_FIRE:
            return m_allowed.fire;
        default:
            return false;
    }
}

DEFENSIVE_TYPE BuildButtons::typeOf(const ke::Ref* sender) const {
    for (const Look& look : LOOKS) {
        const ke::MenuItemImage* item = button(look.type);
        // The null check comes first so that a null sender cannot match the empty entry of a
        // missing button.
        if (item && item == sender) return look.type;
    }
    return DEFENSIVE_TYPE_NONE;
}

ke::MenuItemImage* BuildButtons::button(DEFENSIVE_TYPE type) const {
    const int i = slot(type);
    return i < 0 ? nullptr : m_buttons[i];
}

ke::Sprite* BuildButtons::blockedMark(DEFENSIVE_TYPE type) const {
    const int i = slot(type);
    return i < 0 ? nullptr : m_blocked[i];
}

void BuildButtons::choose(DEFENSIVE_TYPE type, bool fade) {
    // An element the level does not allow is treated as no choice, so the previous choice is
    // cleared rather than kept.
    if (!isAllowed(type)) type = DEFENSIVE_TYPE_NONE;
    for (const Look& look : LOOKS) {
        // With wood blocked and ice chosen, fire alone stays enabled: ice is off because it is
        // chosen, wood because it is not allowed.
        if (ke::MenuItemImage* item = button(look.type))
            item->setEnabled(isAllowed(look.type) && look.type != type);
    }
    // A fade still running from the last choice would go on changing the opacity set below.
    m_marker->stopAllActions();
    m_marker->setPosition(placeOf(type));
    if (fade && type != DEFENSIVE_TYPE_NONE) {
        // The fade-out of zero length makes the marker invisible at once, so that the fade-in
        // starts from nothing at the new place.
        m_marker->runAction(ke::Sequence::create(ke::FadeOut::create(0), ke::FadeIn::create(MARKER_FADE)));
    } else {
        // The fade stopped above may have left the marker half transparent.
        m_marker->setOpacity(255);
    }
}
