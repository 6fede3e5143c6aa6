#include "game/navigation/FocusFrame.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scale9Sprite.h"
#include "game/screens/VisibleRect.h"

namespace {

constexpr float PULSE_SECONDS = 0.2f;
constexpr float PULSE_SMALL = 0.9f;

}  // namespace

FocusFrame::~FocusFrame() {
    if (m_frame) m_frame->release();
}

ke::Scale9Sprite* FocusFrame::frame() {
    if (m_frame) return m_frame;
    m_frame = ke::Scale9Sprite::create(IMAGE, ke::Rect(21, 21, 1000, 1000));
    if (!m_frame) return nullptr;
    m_frame->retain();
    m_screen->addChild(m_frame, m_style.zOrder);
    m_frame->runAction(ke::RepeatForever::create(ke::Sequence::create(
        ke::ScaleTo::create(PULSE_SECONDS, PULSE_SMALL), ke::DelayTime::create(PULSE_SECONDS),
        ke::ScaleTo::create(PULSE_SECONDS, 1.0f))));
    return m_frame;
}

void FocusFrame::select_item(ke::Node* container, ke::Node* item) {
    if (!container || !item || !frame()) return;

    switch (m_style.placement) {
        case FocusStyle::Placement::ItemAloneWhenSame:
            if (container == item) {
                m_frame->setPosition(item->getPosition());
                break;
            }
            [[fallthrough]];
        case FocusStyle::Placement::ItemPlusContainer:
            m_frame->setPosition(item->getPosition() + container->getPosition());
            break;
        case FocusStyle::Placement::WorldAnchorPlusCenter: {
            const ke::Vec2 world = item->convertToWorldSpace(item->getAnchorPointInPoints());
            m_frame->setPosition(m_screen->convertToNodeSpace(world) + VisibleRect::center());
            break;
        }
    }

    const ke::Size& itemSize = item->getContentSize();
    ke::Size size(itemSize.width + m_style.margin, itemSize.height + m_style.margin);
    switch (m_style.scaling) {
        case FocusStyle::Scaling::FrameScale:
            m_frame->setScale(item->getScaleX(), item->getScaleY());
            break;
        case FocusStyle::Scaling::SizeTimesScale:
            size = ke::Size(size.width * item->getScaleX(), size.height * item->getScaleY());
            break;
        case FocusStyle::Scaling::None:
            break;
    }
    m_frame->setContentSize(size);
}
