/*
 * Shows one digit by sliding a column of ten nodes behind a fixed window. Setting a digit records
 * it first, then rollTo looks up the presenter tagged with it and moves the holder down by that
 * presenter's height in the column.
 */
#include "game/units/Counter.h"

#include "engine/actions/MoveTo.h"
#include "engine/scene/DrawNode.h"

namespace {

constexpr int DIGITS = 10;
constexpr float ROLL_SECONDS = 1.5f;

}  // namespace

Counter* Counter::create(const ke::Vector<ke::Node*>& presenters, int digit) {
    Counter* counter = new Counter();
    return ke::autoreleased(counter, counter->initWithPresenters(presenters, digit));
}

bool Counter::initWithPresenters(const ke::Vector<ke::Node*>& presenters, int digit) {
    if (!ke::ClippingNode::init() || presenters.size() != DIGITS) return false;
    m_holder = ke::Node::create();
    for (int i = 0; i < DIGITS; ++i) {
        ke::Node* presenter = presenters.at(i);
        // Each offset uses the presenter's own height, so all ten need the same height to stack
        // without gaps or overlaps.
        presenter->setPosition(0.0f, presenter->getContentSize().height * static_cast<float>(i));
        m_holder->addChild(presenter, 0, i);
    }
    addChild(m_holder);

    // The holder starts at y 0, where digit 0 shows, so 0 needs no move. Any other starting digit
    // rolls in from 0 over 1.5 s.
    if (digit != m_digit) {
        m_digit = digit;
        animation();
    }

    // The window is exactly one digit: the area of presenter 0. Its colours are fully
    // transparent because only its shape matters.
    const ke::Rect box = presenters.at(0)->getBoundingBox();
    const ke::Vec2 corners[] = {
        ke::Vec2(box.getMinX(), box.getMinY()),
        ke::Vec2(box.getMaxX(), box.getMinY()),
        ke::Vec2(box.getMaxX(), box.getMaxY()),
        ke::Vec2(box.getMinX(), box.getMaxY()),
    };
    ke::DrawNode* stencil = ke::DrawNode::create();
    stencil->drawPolygon(corners, 4, ke::Color4F(1, 0, 0, 0), 1, ke::Color4F(0, 0, 1, 0));
    setStencil(stencil);
    setInverted(false);
    addChild(stencil);
    return true;
}

void Counter::setDigit(int digit) {
    if (digit == m_digit) return;
    m_digit = digit;
    animation();
}

void Counter::first_setDigit(int digit) {
    // The comparison is with the digit last set, not the one visible, so a roll already heading
    // for this digit goes on at its own pace.
    if (digit == m_digit) return;
    m_digit = digit;
    first_animation();
}

void Counter::animation() {
    rollTo(ROLL_SECONDS);
}

void Counter::first_animation() {
    rollTo(0.0f);
}

void Counter::rollTo(float duration) {
    ke::Node* presenter = m_holder->getChildByTag(m_digit);
    // A digit outside 0..9 matches no tag, and the holder is left as it is.
    if (!presenter) return;
    // An earlier roll must stop first, or two moves would pull the holder to different places.
    m_holder->stopAllActions();
    // With presenters 40 high, digit 3 sits at y 120, so the holder goes to -120.
    m_holder->runAction(ke::MoveTo::create(duration, ke::Vec2(0.0f, -presenter->getPositionY())));
}
