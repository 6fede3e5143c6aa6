/*
 * Claims touches that land on a visible guarded button. The listener swallows a touch once
 * covers() returns true, so it goes no further to listeners behind; any other touch passes on.
 */
#include "game/battle/BattleHudTouchGuard.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"

namespace {

// An item can be visible itself inside a hidden menu, so the ancestors are checked up to the root.
bool onShow(const ke::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace

BattleHudTouchGuard* BattleHudTouchGuard::create() {
    auto* guard = new BattleHudTouchGuard();
    return ke::autoreleased(guard, guard->init());
}

void BattleHudTouchGuard::guard(ke::Node* item) {
    if (item) m_items.push_back(item);
}

bool BattleHudTouchGuard::covers(const ke::Vec2& world) const {
    for (const ke::Node* item : m_items) {
        const ke::Node* parent = item->getParent();
        if (!parent || !onShow(item)) continue;
        // The bounding box is in the parent's space, so the point is converted there first.
        if (item->getBoundingBox().containsPoint(parent->convertToNodeSpace(world))) return true;
    }
    return false;
}

void BattleHudTouchGuard::onEnter() {
    ke::Node::onEnter();
    if (m_listener) return;
    m_listener = ke::EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](ke::Touch* touch, ke::Event*) { return covers(touch->getLocation()); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}
