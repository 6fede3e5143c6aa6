/*
 * Makes one stretchable frame on the screen, lets it pulse without end and afterwards only moves,
 * sizes, shows or hides it. If its picture is missing, the frame stays null and the other methods
 * do nothing.
 */
#include "game/screens/title/TitleFocusFrame.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scale9Sprite.h"

namespace {

constexpr float PULSE_SECONDS = 0.2f;
constexpr float PULSE_SMALL = 0.9f;

}  // namespace

TitleFocusFrame::TitleFocusFrame(ke::Node* screen) : m_screen(screen) {
    m_frame = ke::Scale9Sprite::create(IMAGE, ke::Rect(21, 21, 1000, 1000));
    if (!m_frame) return;
    m_screen->addChild(m_frame, Z_ORDER);
    // One round takes 0.6 seconds: 0.2 shrinking to 0.9, 0.2 waiting and 0.2 growing back to full
    // size.
    m_frame->runAction(ke::RepeatForever::create(ke::Sequence::create(
        ke::ScaleTo::create(PULSE_SECONDS, PULSE_SMALL), ke::DelayTime::create(PULSE_SECONDS),
        ke::ScaleTo::create(PULSE_SECONDS, 1.0f))));
}

void TitleFocusFrame::showOn(ke::Node* control, float margin) {
    if (!m_frame || !control) return;
    ke::Node* parent = control->getParent();
    // A control's position is relative to its parent while the frame hangs under the screen, so
    // the point goes through world coordinates.
    const ke::Vec2 world =
        parent ? parent->convertToWorldSpace(control->getPosition()) : control->getPosition();
    m_frame->setPosition(m_screen->convertToNodeSpace(world));
    const ke::Size& size = control->getContentSize();
    // The margin is added once to each dimension: 100 by 40 with a margin of 20 gives 120 by 60.
    m_frame->setContentSize(ke::Size(size.width + margin, size.height + margin));
    m_frame->setVisible(true);
}

void TitleFocusFrame::showAt(const ke::Vec2& point) {
    if (!m_frame) return;
    m_frame->setPosition(point);
    m_frame->setVisible(true);
}

void TitleFocusFrame::hide() {
    if (m_frame) m_frame->setVisible(false);
}
