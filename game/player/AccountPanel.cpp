/*
 * Builds a modal panel of three text fields and six buttons and hands what was typed to
 * JavaCall::accountAction. init lays out the items through addField and addButton, which register
 * each one under the same name in m_items and m_grid. Taps on fields, Tab, grid moves and a
 * field's submit end in focus, which moves the grid, the frame and the text input together; a
 * button's callback ends in press. An account action wipes the password fields and calls close,
 * which slides the panel out and removes it. Names are compared as pointers, so inside the class
 * only its own constants may be passed around.
 */
#include "game/player/AccountPanel.h"

#include <algorithm>
#include <cstring>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Color.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/TextField.h"
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/player/OnScreenKeyboard.h"

namespace {

const ke::Size PANEL(480, 800);
constexpr float RIM = 8;
constexpr float CONTENT_WIDTH = 400;
constexpr float BUTTON_HEIGHT = 60;
constexpr float FIELD_HEIGHT = 50;
constexpr float GAP = 10;
// Distances down from the panel's top edge.
constexpr float TITLE_Y = 40;
constexpr float STATUS_Y = 85;
constexpr float FIRST_FIELD_Y = 160;
constexpr float FIELD_STEP = 80;
constexpr float CAPTION_ABOVE = 40;
// Grid rows 3 and 4 land at 395 and 470 below the top. The last buttons, 60 high, therefore end at
// 500 and leave 15 before KEYBOARD_TOP.
constexpr float FIRST_BUTTON_Y = 395;
constexpr float BUTTON_STEP = 75;
constexpr float KEYBOARD_TOP = 515;
constexpr float HINT_Y = 600;
constexpr float SLIDE = 1000;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float BOUNCE = 10;
constexpr float BOUNCE_SECONDS = 0.1f;
const ke::Color4B RIM_COLOUR(120, 78, 40, 255);
const ke::Color4B PANEL_COLOUR(250, 236, 206, 255);
const ke::Color4B BUTTON_COLOUR(96, 170, 60, 255);
const ke::Color4B PRESSED_COLOUR(64, 130, 36, 255);
const ke::Color4B DELETE_COLOUR(196, 72, 52, 255);
const ke::Color3B TEXT_BROWN(96, 62, 34);
const ke::Color3B FOCUSED_RIM(255, 186, 30);  // the focus frame's gold

// The panel sits a little above the middle, so the keyboard fits under the buttons.
ke::Vec2 top() {
    // With a height of 800 the top edge lies 420 above the screen's centre and the bottom edge 380
    // below it. The vertical offsets above are subtracted from this point.
    return VisibleRect::center() + ke::Vec2(0, PANEL.height / 2 + 20);
}

// The host is asked while the panel is being built. Nothing refreshes the line later, since each
// account action closes the panel.
std::string statusText() {
    const std::string name = JavaCall::getAccountName();
    return name.empty() ? AccountPanel::NOT_LOGGED_IN : "Logged in as " + name;
}

ke::Label* label(const std::string& text, float size, const ke::Color3B& colour) {
    ke::Label* l = ke::Label::createWithSystemFont(text, "Arial", size);
    if (l) l->setColor(colour);
    return l;
}

// A button face: a coloured box with its text in the middle.
ke::Node* face(const std::string& text, const ke::Color4B& colour, float width) {
    ke::LayerColor* box = ke::LayerColor::create(colour, width, BUTTON_HEIGHT);
    if (!box) return nullptr;
    if (ke::Label* caption = label(text, 22, ke::Color3B(255, 255, 255))) {
        // getButtonText and press find the label again by this name, so it must stay the same in
        // all three places.
        caption->setName("caption");
        caption->setPosition(ke::Vec2(width / 2, BUTTON_HEIGHT / 2));
        box->addChild(caption);
    }
    return box;
}

bool isField(const char* name) {
    // These compare pointers, not text. A name that comes from outside has to go through ownName
    // first, or it may match nothing here even when spelled the same.
    return name == AccountPanel::NAME_FIELD || name == AccountPanel::PASSWORD_FIELD ||
           name == AccountPanel::NEW_PASSWORD_FIELD;
}

// Focus names are compared by identity, and another file's copy of a name is another pointer.
const char* ownName(const char* name) {
    for (const char* own : {AccountPanel::NAME_FIELD, AccountPanel::PASSWORD_FIELD, AccountPanel::NEW_PASSWORD_FIELD,
                            AccountPanel::LOGIN, AccountPanel::REGISTER, AccountPanel::PASSWORD,
                            AccountPanel::LOGOUT, AccountPanel::DELETE, AccountPanel::CLOSE}) {
        if (name && std::strcmp(own, name) == 0) return own;
    }
    return nullptr;
}

// Tab's order: down the fields, then along the buttons.
const char* const TAB_ORDER[] = {AccountPanel::NAME_FIELD, AccountPanel::PASSWORD_FIELD,
                                 AccountPanel::NEW_PASSWORD_FIELD, AccountPanel::PASSWORD,
                                 AccountPanel::LOGIN, AccountPanel::REGISTER,
                                 AccountPanel::LOGOUT, AccountPanel::DELETE,
                                 AccountPanel::CLOSE};

}  // namespace

AccountPanel* AccountPanel::create() {
    auto* panel = new AccountPanel();
    return ke::autoreleased(panel, panel->init());
}

bool AccountPanel::init() {
    if (!ke::Layer::init()) return false;
    // Over the buttons: the coloured boxes would hide a frame drawn under them.
    m_focus = std::make_unique<FocusFrame>(this, FocusStyle{3, 15.0f, FocusStyle::Scaling::FrameScale,
                                                            FocusStyle::Placement::ItemPlusContainer});
    buildBackground();
    const std::string loggedIn = JavaCall::getAccountName();
    // The name of a logged-in account wins over the one the host suggests. All three fields must
    // exist before focus runs further down, because it uses getField's result without a check.
    addField(0, NAME_FIELD, "Account name", CONTENT_WIDTH, false,
             loggedIn.empty() ? JavaCall::getSuggestedAccount() : loggedIn);
    addField(1, PASSWORD_FIELD, "Password", CONTENT_WIDTH, true, JavaCall::getSuggestedPassword());
    // The change button shares row 2 with its field: 270 for the field, a gap of 10 and 120 for
    // the button fill the content width of 400.
    const float changeWidth = 120;
    addField(2, NEW_PASSWORD_FIELD, "New password (to change it)", CONTENT_WIDTH - changeWidth - GAP, true,
             JavaCall::getSuggestedNewPassword());
    addButton(2, 1, CONTENT_WIDTH - changeWidth, changeWidth, PASSWORD, "Change");
    // Two gaps of 10 leave 380 for three buttons, about 126.7 each. They start at 0, 136.7 and
    // 273.3, so the last one ends at 400.
    const float third = (CONTENT_WIDTH - 2 * GAP) / 3;
    addButton(3, 0, 0, third, LOGIN, "Log in");
    addButton(3, 1, third + GAP, third, REGISTER, "Register");
    addButton(3, 2, 2 * (third + GAP), third, LOGOUT, "Log out");
    const float closeWidth = 130;
    addButton(4, 0, 0, CONTENT_WIDTH - closeWidth - GAP, DELETE, "Delete account");
    addButton(4, 1, CONTENT_WIDTH - closeWidth, closeWidth, CLOSE, "Close");

    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Each touch is claimed here and swallowed, which keeps taps beside the panel from the screen
    // below. The tap itself is handled when it ends.
    touches->onTouchBegan = [](ke::Touch*, ke::Event*) { return true; };
    touches->onTouchEnded = [this](ke::Touch* touch, ke::Event*) { onTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // Logged out, the likely wish is to log in: the first field still empty, or the button; logged
    // in, to close again.
    const char* first = CLOSE;
    if (loggedIn.empty()) {
        // For example, a suggested name without a suggested password puts the focus on the
        // password field; with both given it starts on the login button.
        first = getField(NAME_FIELD)->getText().empty()       ? NAME_FIELD
                : getField(PASSWORD_FIELD)->getText().empty() ? PASSWORD_FIELD
                                                              : LOGIN;
    }
    focus(first);

    // The panel is lifted by 1000 first, and the moves add up to -1000 + 10 - 10, so it comes to
    // rest exactly where it was laid out.
    setPosition(getPosition() + ke::Vec2(0, SLIDE));
    runAction(ke::Sequence::create(ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, -SLIDE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE))));
    return true;
}

void AccountPanel::buildBackground() {
    const ke::Vec2 corner = top() - ke::Vec2(PANEL.width / 2, PANEL.height);
    if (auto* rim = ke::LayerColor::create(RIM_COLOUR, PANEL.width + 2 * RIM, PANEL.height + 2 * RIM)) {
        rim->setPosition(corner - ke::Vec2(RIM, RIM));
        addChild(rim, 0);
    }
    if (auto* inside = ke::LayerColor::create(PANEL_COLOUR, PANEL.width, PANEL.height)) {
        inside->setPosition(corner);
        addChild(inside, 0);
    }
    if (ke::Label* title = label("Account", 34, TEXT_BROWN)) {
        title->setPosition(top() - ke::Vec2(0, TITLE_Y));
        addChild(title, 1);
    }
    m_status = label(statusText(), 22, TEXT_BROWN);
    if (m_status) {
        m_status->setPosition(top() - ke::Vec2(0, STATUS_Y));
        addChild(m_status, 1);
    }
    m_hint = label("Type on the keyboard, or press OK on a field\nfor the keyboard on the screen", 18, TEXT_BROWN);
    if (m_hint) {
        m_hint->setAlignment(ke::TextHAlignment::Center);
        m_hint->setPosition(top() - ke::Vec2(0, HINT_Y));
        addChild(m_hint, 1);
    }
}

// Places a caption and a field on the given row and registers the field in column 0. Row 2, for
// instance, puts the field's centre 160 + 2 * 80 = 320 below the top and its caption at 280. If
// the field or its holder cannot be created, nothing is registered and the result is null.
ke::TextField* AccountPanel::addField(int row, const char* name, const std::string& caption, float width,
                                      bool masked, const std::string& text) {
    const float y = FIRST_FIELD_Y + static_cast<float>(row) * FIELD_STEP;
    if (ke::Label* above = label(caption, 20, TEXT_BROWN)) {
        above->setAnchorPoint(ke::Vec2(0, 0.5f));
        above->setPosition(top() + ke::Vec2(-CONTENT_WIDTH / 2, -(y - CAPTION_ABOVE)));
        addChild(above, 1);
    }
    ke::TextField::Style style;
    style.rim = ke::Color3B(RIM_COLOUR.r, RIM_COLOUR.g, RIM_COLOUR.b);
    style.focusedRim = FOCUSED_RIM;
    style.text = TEXT_BROWN;
    const std::size_t cap = name == NAME_FIELD ? MAX_NAME : MAX_PASSWORD;
    ke::TextField* field = ke::TextField::create(ke::Size(width, FIELD_HEIGHT), cap, style);
    // The frame takes the item's position plus its container's: the holder stays at the origin.
    ke::Node* holder = ke::Node::create();
    if (!field || !holder) return nullptr;
    field->setMasked(masked);
    field->setText(text);
    field->setPosition(top() + ke::Vec2(-CONTENT_WIDTH / 2 + width / 2, -y));
    // The lambda keeps the pointer itself, which the comparisons in fieldDone rely on.
    field->setOnSubmit([this, name] { fieldDone(name); });
    holder->addChild(field);
    addChild(holder, 2);
    m_items.add(name, holder, field);
    m_grid.set(row, 0, name);
    return field;
}

void AccountPanel::addButton(int row, int column, float left, float width, const char* name,
                             const std::string& text) {
    const ke::Color4B colour = name == DELETE ? DELETE_COLOUR : BUTTON_COLOUR;
    ke::MenuItemSprite* button = ke::MenuItemSprite::create(
        face(text, colour, width), face(text, PRESSED_COLOUR, width), [this, name](ke::Ref*) { press(name); });
    if (!button) return;
    button->setName(name);
    ke::Menu* menu = ke::Menu::create();
    // Rows below 3 reuse the field spacing, which lines the change button up with its field at
    // 320; later rows use the button spacing.
    const float y = row < 3 ? FIRST_FIELD_Y + static_cast<float>(row) * FIELD_STEP
                            : FIRST_BUTTON_Y + static_cast<float>(row - 3) * BUTTON_STEP;
    // The menu carries the whole offset and the button keeps its place at the menu's origin, so
    // item plus container again gives the focus frame the button's centre. For the change button
    // the x offset is -200 + 280 + 60 = 140.
    menu->setPosition(top() + ke::Vec2(-CONTENT_WIDTH / 2 + left + width / 2, -y));
    menu->addChild(button);
    addChild(menu, 2);
    m_items.add(name, menu, button);
    m_grid.set(row, column, name);
}

ke::MenuItemSprite* AccountPanel::getButton(const char* name) const {
    const char* own = ownName(name);
    return own && !isField(own) ? dynamic_cast<ke::MenuItemSprite*>(m_items.getItem(own)) : nullptr;
}

ke::TextField* AccountPanel::getField(const char* name) const {
    const char* own = ownName(name);
    return own && isField(own) ? dynamic_cast<ke::TextField*>(m_items.getItem(own)) : nullptr;
}

std::string AccountPanel::getStatus() const {
    return m_status ? m_status->getString() : "";
}

// Reads the normal face, so after the first press on delete this returns the confirmation text.
std::string AccountPanel::getButtonText(const char* name) const {
    ke::MenuItemSprite* button = getButton(name);
    ke::Node* normal = button ? button->getNormalImage() : nullptr;
    auto* caption = normal ? dynamic_cast<ke::Label*>(normal->getChildByName("caption")) : nullptr;
    return caption ? caption->getString() : "";
}

// The grid's focus, the frame and the keyboard go together: a field has the keyboard while it is
// focused, and the on-screen keyboard closes when the focus leaves the fields.
void AccountPanel::focus(const char* name) {
    // After a grid move the grid already stands on this name. Tab, taps and fieldDone choose the
    // name themselves and need this call, or the next grid move would start from the old item.
    m_grid.focus(name);
    m_items.select(name, *m_focus);
    // A field shows its focus with its own rim: the frame would cover its first characters.
    if (ke::Node* frame = m_focus->getFrame()) frame->setVisible(!isField(name));
    for (const char* field : {NAME_FIELD, PASSWORD_FIELD, NEW_PASSWORD_FIELD}) {
        if (field != name) getField(field)->setFocused(false);
    }
    // Going from one field to another leaves the on-screen keyboard open; focusing a button closes
    // it.
    if (isField(name)) {
        getField(name)->setFocused(true);
    } else {
        closeKeyboard();
    }
}

// Enter, or the on-screen keyboard's done: on to what comes next.
void AccountPanel::fieldDone(const char* name) {
    // Unlike a plain move between fields, a submit closes the on-screen keyboard even when the
    // next stop is another field.
    closeKeyboard();
    if (name == NAME_FIELD) return focus(PASSWORD_FIELD);
    if (name == NEW_PASSWORD_FIELD) return focus(PASSWORD);
    // Only the password field is left here. Logged out, the login button comes next; logged in,
    // the new password does, since a change hands over both.
    focus(JavaCall::getAccountName().empty() ? LOGIN : NEW_PASSWORD_FIELD);
}

void AccountPanel::openKeyboard() {
    if (m_keyboard) return;
    m_keyboard = OnScreenKeyboard::create();
    if (!m_keyboard) return;
    // Subtracting half the width and the full height makes this the keyboard's lower left corner,
    // with its top edge 515 below the panel's top. The hint at 600 lies under that edge and is
    // hidden meanwhile.
    m_keyboard->setPosition(top() - ke::Vec2(OnScreenKeyboard::size().width / 2,
                                             KEYBOARD_TOP + OnScreenKeyboard::size().height));
    addChild(m_keyboard, 4);
    if (m_hint) m_hint->setVisible(false);
}

void AccountPanel::closeKeyboard() {
    if (!m_keyboard) return;
    m_keyboard->removeFromParent();
    m_keyboard = nullptr;
    if (m_hint) m_hint->setVisible(true);
}

void AccountPanel::press(const char* name) {
    // The buttons stay on screen during the slide out, so a further press must not repeat the
    // action.
    if (m_closing) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON);
    if (name == CLOSE) return close();
    if (name == DELETE && !m_deleteArmed) {
        // Deleting cannot be undone: the first press only asks.
        m_deleteArmed = true;
        // The normal and the pressed face each have their own label; both must change, or the old
        // text would show while the button is held.
        for (ke::Node* image : {getButton(DELETE)->getNormalImage(), getButton(DELETE)->getSelectedImage()}) {
            if (auto* caption = image ? dynamic_cast<ke::Label*>(image->getChildByName("caption")) : nullptr)
                caption->setString(CONFIRM_DELETE);
        }
        return;
    }
    // Each action is handed only what it needs.
    JavaCall::AccountEntry typed;
    // Log in and register take the name and the password, change takes both passwords, delete
    // takes the password, and log out takes nothing.
    if (name == LOGIN || name == REGISTER) typed.name = getField(NAME_FIELD)->getText();
    if (name != LOGOUT) typed.password = getField(PASSWORD_FIELD)->getText();
    if (name == PASSWORD) typed.newPassword = getField(NEW_PASSWORD_FIELD)->getText();
    wipeFields();
    JavaCall::accountAction(name, typed);
    // Overwrites the characters in place before the strings are destroyed. It must come after
    // accountAction, which still needs the values.
    for (std::string* secret : {&typed.password, &typed.newPassword}) std::fill(secret->begin(), secret->end(), '\0');
    close();
}

void AccountPanel::wipeFields() {
    // Called from close as well as press, so leaving without an action clears the passwords too.
    // The account name is left as it is.
    for (const char* field : {PASSWORD_FIELD, NEW_PASSWORD_FIELD}) getField(field)->wipe();
}

void AccountPanel::close() {
    if (m_closing) return;
    // Set before anything else, so that no second close can start while the panel slides out.
    m_closing = true;
    closeKeyboard();
    for (const char* field : {NAME_FIELD, PASSWORD_FIELD, NEW_PASSWORD_FIELD}) getField(field)->setFocused(false);
    wipeFields();
    // Ends the opening slide if it is still running, whose moves would otherwise add to those
    // below. The way out takes 0.1 + 0.1 + 0.2 = 0.4 seconds before the panel is removed.
    stopAllActions();
    runAction(ke::Sequence::create(ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE)),
                                   ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, SLIDE)),
                                   ke::CallFunc::create([this] { removeFromParent(); })));
}

// A tap on a field focuses it; the buttons and the on-screen keys take their own taps.
void AccountPanel::onTouchEnded(ke::Touch* touch) {
    if (m_closing) return;
    const char* hit = m_items.nameAt(touch->getLocation());
    if (hit && isField(hit)) focus(hit);
}

void AccountPanel::onKeyPressed(int keyCode, ke::Event* event) {
    event->stopPropagation();
    // On a field, or with the on-screen keyboard open, OK acts on release alone. For a button, key
    // down and key up are passed to KeyCodeHelper as a pair with the focus frame.
    if (m_keyboard || isField(getFocus())) return;
    if (KeyCodes::isOk(keyCode)) KeyCodeHelper::touch_start_select_point(m_focus->getFrame());
}

void AccountPanel::onKeyReleased(int keyCode, ke::Event* event) {
    // Comes before the closing test, so the key is stopped even while the panel slides out.
    event->stopPropagation();
    if (m_closing) return;
    if (KeyCodes::isBack(keyCode)) {
        // The first Back closes the on-screen keyboard, the next one the panel.
        if (m_keyboard) return closeKeyboard();
        return close();
    }
    // The on-screen keyboard gets the key first; one it does not take goes on to Tab, OK and the
    // grid.
    if (m_keyboard && m_keyboard->onKeyReleased(keyCode)) return;
    if (keyCode == KeyCodes::TAB) {
        // From the new password field, index 2, Tab goes to index 3, the change button beside it.
        // From the last entry it wraps to the first.
        const auto at = std::find(std::begin(TAB_ORDER), std::end(TAB_ORDER), getFocus());
        return focus(at + 1 < std::end(TAB_ORDER) ? *(at + 1) : TAB_ORDER[0]);
    }
    if (KeyCodes::isOk(keyCode)) {
        if (isField(getFocus())) return openKeyboard();
        KeyCodeHelper::touch_end_select_point(m_focus->getFrame());
    } else if (m_grid.moveByKey(keyCode)) {
        focus(m_grid.getFocus());
    }
}
