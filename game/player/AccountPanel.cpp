#include "game/player/AccountPanel.h"

#include <cstring>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Color.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/screens/VisibleRect.h"

namespace {

const ke::Size PANEL(420, 560);
constexpr float RIM = 8;
const ke::Size BUTTON(300, 60);
constexpr float PAIR_GAP = 10;  // between the two halves of a row that holds two buttons
constexpr float FIRST_BUTTON_Y = 120;
constexpr float BUTTON_STEP = 76;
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
    ke::LayerColor* box = ke::LayerColor::create(colour, width, BUTTON.height);
    if (!box) return nullptr;
    if (ke::Label* caption = label(text, 26, ke::Color3B(255, 255, 255))) {
        caption->setName("caption");
        caption->setPosition(ke::Vec2(width / 2, BUTTON.height / 2));
        box->addChild(caption);
    }
    return box;
}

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
    // Log in and Register share the first row: the grid has five rows.
    addButton({0, 0, 2}, LOGIN, "Log in");
    addButton({0, 1, 2}, REGISTER, "Register");
    addButton({1}, PASSWORD, "Change password");
    addButton({2}, LOGOUT, "Log out");
    addButton({3}, DELETE, "Delete account");
    addButton({4}, CLOSE, "Close");

    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](ke::Touch*, ke::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    keys->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // Logged out, the likely wish is to log in; logged in, to close again.
    m_grid.focus(JavaCall::getAccountName().empty() ? LOGIN : CLOSE);
    m_items.select(m_grid.getFocus(), *m_focus);

    setPosition(getPosition() + ke::Vec2(0, SLIDE));
    runAction(ke::Sequence::create(ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, -SLIDE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE))));
    return true;
}

void AccountPanel::buildBackground() {
    const ke::Vec2 corner = VisibleRect::center() - ke::Vec2(PANEL.width / 2, PANEL.height / 2);
    if (auto* rim = ke::LayerColor::create(RIM_COLOUR, PANEL.width + 2 * RIM, PANEL.height + 2 * RIM)) {
        rim->setPosition(corner - ke::Vec2(RIM, RIM));
        addChild(rim, 0);
    }
    if (auto* inside = ke::LayerColor::create(PANEL_COLOUR, PANEL.width, PANEL.height)) {
        inside->setPosition(corner);
        addChild(inside, 0);
    }
    if (ke::Label* title = label("Account", 34, TEXT_BROWN)) {
        title->setPosition(VisibleRect::center() + ke::Vec2(0, PANEL.height / 2 - 45));
        addChild(title, 1);
    }
    m_status = label(statusText(), 22, TEXT_BROWN);
    if (m_status) {
        m_status->setPosition(VisibleRect::center() + ke::Vec2(0, PANEL.height / 2 - 95));
        addChild(m_status, 1);
    }
}

void AccountPanel::addButton(Slot slot, const char* name, const std::string& text) {
    const ke::Color4B colour = name == DELETE ? DELETE_COLOUR : BUTTON_COLOUR;
    const float width = (BUTTON.width - (slot.ofRow - 1) * PAIR_GAP) / static_cast<float>(slot.ofRow);
    ke::MenuItemSprite* button = ke::MenuItemSprite::create(
        face(text, colour, width), face(text, PRESSED_COLOUR, width), [this, name](ke::Ref*) { press(name); });
    if (!button) return;
    button->setName(name);
    ke::Menu* menu = ke::Menu::create();
    const float x = -BUTTON.width / 2 + width / 2 + static_cast<float>(slot.column) * (width + PAIR_GAP);
    const float y = FIRST_BUTTON_Y - static_cast<float>(slot.row) * BUTTON_STEP;
    menu->setPosition(VisibleRect::center() + ke::Vec2(x, y));
    menu->addChild(button);
    addChild(menu, 2);
    m_items.add(name, menu, button);
    m_grid.set(slot.row, slot.column, name);
}

ke::MenuItemSprite* AccountPanel::getButton(const char* name) const {
    // Focus names are compared by identity, and another file's copy of a name is another pointer.
    for (const char* own : {LOGIN, REGISTER, PASSWORD, LOGOUT, DELETE, CLOSE}) {
        if (std::strcmp(own, name) == 0) return dynamic_cast<ke::MenuItemSprite*>(m_items.getItem(own));
    }
    return nullptr;
}

std::string AccountPanel::getStatus() const {
    return m_status ? m_status->getString() : "";
}

std::string AccountPanel::getButtonText(const char* name) const {
    ke::MenuItemSprite* button = getButton(name);
    ke::Node* normal = button ? button->getNormalImage() : nullptr;
    auto* caption = normal ? dynamic_cast<ke::Label*>(normal->getChildByName("caption")) : nullptr;
    return caption ? caption->getString() : "";
}

void AccountPanel::press(const char* name) {
    if (m_closing) return;
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON);
    if (name == CLOSE) return close();
    if (name == DELETE && !m_deleteArmed) {
        // Deleting cannot be undone: the first press only asks.
        m_deleteArmed = true;
        for (ke::Node* image : {getButton(DELETE)->getNormalImage(), getButton(DELETE)->getSelectedImage()}) {
            if (auto* caption = image ? dynamic_cast<ke::Label*>(image->getChildByName("caption")) : nullptr)
                caption->setString(CONFIRM_DELETE);
        }
        return;
    }
    JavaCall::accountAction(name);
    close();
}

void AccountPanel::close() {
    if (m_closing) return;
    m_closing = true;
    stopAllActions();
    runAction(ke::Sequence::create(ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, BOUNCE)),
                                   ke::MoveBy::create(BOUNCE_SECONDS, ke::Vec2(0, -BOUNCE)),
                                   ke::MoveBy::create(SLIDE_SECONDS, ke::Vec2(0, SLIDE)),
                                   ke::CallFunc::create([this] { removeFromParent(); })));
}

void AccountPanel::onKeyPressed(int keyCode, ke::Event* event) {
    event->stopPropagation();
    if (KeyCodes::isOk(keyCode)) KeyCodeHelper::touch_start_select_point(m_focus->getFrame());
}

void AccountPanel::onKeyReleased(int keyCode, ke::Event* event) {
    event->stopPropagation();
    if (KeyCodes::isBack(keyCode)) {
        close();
    } else if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_end_select_point(m_focus->getFrame());
    } else if (m_grid.moveByKey(keyCode)) {
        m_items.select(m_grid.getFocus(), *m_focus);
    }
}
