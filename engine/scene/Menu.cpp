/*
 * Turns one touch at a time into a press on a child item. Entering the scene registers a listener
 * that leads to the touch handlers: began picks and holds an item, moved switches its selection,
 * ended activates it and cancelled lets it go. The held item sits in _pressed with a reference of
 * its own, which releaseSelected gives back. Items are laid out around the menu's origin, which
 * init puts at the middle of the window.
 */
#include "engine/scene/Menu.h"

#include <cstdarg>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"

namespace ke {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(MenuItem* item, ...) {
    Vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // A null first item gives an empty menu; without a closing nullptr, va_arg would read past the
    // arguments.
    for (MenuItem* next = item; next; next = va_arg(args, MenuItem*)) items.pushBack(next);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithItem(MenuItem* item) {
    return create(item, nullptr);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return autoreleased(menu, menu->initWithArray(items));
}

Menu::~Menu() {
    if (_listener) static_cast<Ref*>(_listener)->release();
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size size = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    setPosition(size.width / 2, size.height / 2);
    // A menu fades and tints as one, like the buttons in it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    int z = 0;
    // Later items get a higher z, so where items overlap they are drawn above earlier ones and win
    // the touch.
    for (MenuItem* item : items) addChild(item, z++);

    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Menu::onExit() {
    releaseSelected();
    Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    Layer::onExit();
}

bool Menu::isShownOnScreen() const {
    // A hidden ancestor hides the menu too, even while the menu's own flag still says visible.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    // The top-most item wins where items overlap: the highest z, then the latest added.
    MenuItem* found = nullptr;
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled() || !item->rect().containsPoint(local)) continue;
        // Children come in draw order, so an item of equal z met later replaces the earlier find.
        if (!found || item->getLocalZOrder() >= found->getLocalZOrder()) found = item;
    }
    return found;
}

void Menu::releaseSelected() {
    if (!_pressed) return;
    _pressed->unselected();
    _pressed->release();
    _pressed = nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one press is held, a second finger is refused.
    if (!_enabled || _pressed || !isShownOnScreen()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    // Keeps the item alive if it is taken out of the menu during the press.
    item->retain();
    _pressed = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_pressed) return;
    const bool over = itemAt(touch->getLocation()) == _pressed;
    if (over && !_pressed->isSelected()) _pressed->selected();
    if (!over && _pressed->isSelected()) _pressed->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!_pressed) return;
    MenuItem* item = _pressed;
    const bool over = itemAt(touch->getLocation()) == item;
    // The press is cleared before the callback runs, which drops the reference held by _pressed,
    // so the item needs another. The callback may also remove the menu, and nothing after it
    // touches the menu's members.
    item->retain();
    releaseSelected();
    if (over) item->activate();
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    releaseSelected();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at -padding leaves one gap fewer than there are items. Two items of height 40 with
    // padding 5 give 85, so y starts at 42.5 and the centres land at 22.5 and -22.5, the first
    // child on top.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Widths 60 and 40 with padding 10 give 110, so x starts at -55 and the centres land at -25
    // and 35.
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace ke
