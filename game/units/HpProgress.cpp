/*
 * Shows a value by cropping the foreground's texture rectangle to a computed width.
 * setTotalProgress turns the span between the start and end fractions into a width per hit point,
 * and setCurrentProgress multiplies by it. Changing the total or a fraction therefore leaves the
 * picture as it was until setCurrentProgress runs again, and a new end fraction needs
 * setTotalProgress first.
 */
#include "game/units/HpProgress.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"

HpProgress* HpProgress::create() {
    HpProgress* bar = new HpProgress();
    return ke::autoreleased(bar, bar->init());
}

bool HpProgress::init() {
    return ke::Node::init();
}

void HpProgress::setBackgroundTexture(const char* file) {
    if (m_background) m_background->removeFromParent();
    m_background = ke::Sprite::create(file);
    if (m_background) addChild(m_background);
}

void HpProgress::setForegroundTexture(const char* file) {
    if (m_foreground) m_foreground->removeFromParent();
    m_foreground = ke::Sprite::create(file);
    if (!m_foreground) return;
    // The left-edge anchor and the shift by half the width keep the left end fixed while cropping
    // shortens the right: a picture 100 wide starts at x = -50.
    m_foreground->setAnchorPoint(ke::Vec2(0.0f, 0.5f));
    m_foreground->setPosition(-m_foreground->getContentSize().width / 2, 0.0f);
    addChild(m_foreground);
}

void HpProgress::setTotalProgress(float total) {
    if (!m_foreground) return;
    m_totalProgress = total;
    // A unit without hit points (a zero in the data) shows only the always-shown part of the bar
    // instead of a bar of infinite or undefined width.
    const float span = m_foreground->getContentSize().width * (m_endProgress - m_startProgress);
    // With a foreground 100 wide and fractions 0.1 to 0.9, a total of 400 gives 80 / 400 = 0.2 per
    // point.
    m_unitWidth = total > 0.0f ? span / total : 0.0f;
}

void HpProgress::setCurrentProgress(float value) {
    if (!m_foreground) return;
    // The upper bound is itself held at 0 or more, because std::clamp requires that it not lie
    // below the lower one.
    m_currentProgress = std::clamp(value, 0.0f, std::max(m_totalProgress, 0.0f));
    const ke::Size background = m_background ? m_background->getContentSize()
                                             : ke::Size(0.0f, m_foreground->getTextureRect().size.height);
    ke::Rect rect = m_foreground->getTextureRect();
    // With a background 100 wide, start fraction 0.1 and 0.2 per point, a value of 200 gives 10 +
    // 40 = 50.
    rect.size =
        ke::Size(background.width * m_startProgress + m_currentProgress * m_unitWidth, background.height);
    m_foreground->setTextureRect(rect);
}

void HpProgress::setForegroundTextureRect(const ke::Rect& rect) {
    if (m_foreground) m_foreground->setTextureRect(rect);
}

void HpProgress::moveForeground(ke::Action* action) {
    if (m_foreground && action) m_foreground->runAction(action);
}

void HpProgress::move(ke::Action* action) {
    if (!action) return;
    if (m_background && m_foreground) {
        m_background->runAction(action);
        // An action holds its own target and running state, so the second sprite needs a separate
        // instance.
        m_foreground->runAction(action->clone());
    } else if (m_background) {
        m_background->runAction(action);
    } else if (m_foreground) {
        m_foreground->runAction(action);
    }
}
