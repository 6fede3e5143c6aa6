/*
 * Implements a button that shows one of two images and calls its target when a tap begins and ends
 * on the main image. The setters retain the images, and onEnter() makes them children and
 * registers one touch listener. That listener's began and ended events then drive the pressed look
 * and the callback.
 */
#include "game/navigation/FocusButton.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float PRESSED_SCALE = 1.08f;

// A picture that cannot be loaded counts as no picture: without it the button takes no touches.
ke::Sprite* imageOrNothing(const char* file) {
    // Null is checked before Sprite::create(), since the second file is optional.
    if (!file) return nullptr;
    ke::Sprite* image = ke::Sprite::create(file);
    return image && image->getTexture() ? image : nullptr;
}

}  // namespace

FocusButton::~FocusButton() {
    if (m_menu) m_menu->release();
    if (m_disMenu) m_disMenu->release();
}

bool FocusButton::initWithFile(const char* normalFile, const char* secondFile) {
    if (!ke::Node::init()) return false;
    setMenu(imageOrNothing(normalFile));
    setDisMenu(imageOrNothing(secondFile));
    return true;
}

// Retains the new image before releasing the old one, and changes nothing when both are the same.
// The image is only held here; onEnter() makes it a child.
void FocusButton::setMenu(ke::Sprite* menu) {
    if (menu == m_menu) return;
    if (menu) menu->retain();
    if (m_menu) m_menu->release();
    m_menu = menu;
}

void FocusButton::setDisMenu(ke::Sprite* disMenu) {
    if (disMenu == m_disMenu) return;
    if (disMenu) disMenu->retain();
    if (m_disMenu) m_disMenu->release();
    m_disMenu = disMenu;
}

// Changes the flag and the pictures together, whereas setEnable() changes the flag alone and
// leaves the look as it is.
void FocusButton::setEnabled(bool enabled) {
    m_enable = enabled;
    if (m_menu) m_menu->setVisible(enabled);
    if (m_disMenu) m_disMenu->setVisible(!enabled);
}

void FocusButton::onEnter() {
    ke::Node::onEnter();
    // A button that stays registered while off the stage keeps its listener; one is enough.
    if (!m_touchListener) {
        // Built only while the pointer is null, so a subclass that removes its listener must call
        // forgetTouchListener() for the next onEnter() to register a new one.
        m_touchListener = ke::EventListenerTouchOneByOne::create();
        m_touchListener->onTouchBegan = [this](ke::Touch* touch, ke::Event* event) {
            return onTouchBegan(touch, event);
        };
        m_touchListener->onTouchMoved = [this](ke::Touch* touch, ke::Event* event) {
            onTouchMoved(touch, event);
        };
        m_touchListener->onTouchEnded = [this](ke::Touch* touch, ke::Event* event) {
            onTouchEnded(touch, event);
        };
        m_touchListener->setSwallowTouches(swallowsTouches());
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    }
    adoptImage(m_menu);
    adoptImage(m_disMenu);
    if (m_disMenu) m_disMenu->setVisible(false);
}

void FocusButton::adoptImage(ke::Sprite* image) {
    if (!image || image->getParent() == this) return;
    // A node can have only one parent, so an image placed elsewhere is detached first. The
    // reference taken by the setter keeps it alive in between, and skipping the cleanup leaves its
    // actions in place.
    if (image->getParent()) image->removeFromParentAndCleanup(false);
    addChild(image);
}

// Tested in the image's own space, so scaling counts: an image 100 wide drawn at 1.08 takes
// touches over 108 points, which map back to 0..100. The caller must make sure that m_menu is not
// null.
bool FocusButton::isOnImage(const ke::Touch* touch) const {
    const ke::Vec2 local = m_menu->convertToNodeSpace(touch->getLocation());
    const ke::Size& size = m_menu->getContentSize();
    return ke::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

void FocusButton::showPressed(bool pressed) {
    if (m_disMenu) {
        m_menu->setVisible(!pressed);
        m_disMenu->setVisible(pressed);
    } else {
        m_menu->setScale(pressed ? PRESSED_SCALE : 1.0f);
    }
}

bool FocusButton::onTouchBegan(ke::Touch* touch, ke::Event*) {
    // Returning false leaves the touch to others, and no moved or ended event for it comes here.
    if (!m_enable || !m_menu || !isOnImage(touch)) return false;
    showPressed(true);
    return true;
}

// Sliding off the image does not undo the pressed look; where the touch ends decides.
void FocusButton::onTouchMoved(ke::Touch*, ke::Event*) {}

void FocusButton::onTouchEnded(ke::Touch* touch, ke::Event*) {
    if (!m_menu) return;
    // The look is restored even when the touch ended off the image. The callback comes last, so
    // nothing here uses the button after the handler has run.
    showPressed(false);
    if (m_callbackTarget && m_callbackHandler && isOnImage(touch)) m_callbackHandler(this);
}
