/*
 * Places one pulsing frame around the selected item of a screen. select_item() gets the frame from
 * frame(), which creates it on demand, then sets its position by the style's placement rule,
 * corrects that for children reaching outside the item, and finally sets the size. The frame is
 * both a child of the screen and retained here.
 */
#include "game/navigation/FocusFrame.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scale9Sprite.h"
#include "game/layout/VisibleRect.h"

namespace {

// One pulse shrinks, holds and grows back for 0.2 s each, 0.6 s in all.
constexpr float PULSE_SECONDS = 0.2f;
constexpr float PULSE_SMALL = 0.9f;

}  // namespace

FocusFrame::~FocusFrame() {
    if (m_frame) m_frame->release();
}

ke::Scale9Sprite* FocusFrame::frame() {
    if (m_frame) return m_frame;
    m_frame = ke::Scale9Sprite::create(IMAGE, ke::Rect(21, 21, 1000, 1000));
    // m_frame stays null after a failed load, so the next selection tries again.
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
            // When container and item are the same node, the sum below would count its position
            // twice.
            if (container == item) {
                m_frame->setPosition(item->getPosition());
                break;
            }
            [[fallthrough]];
        case FocusStyle::Placement::ItemPlusContainer:
            m_frame->setPosition(item->getPosition() + container->getPosition());
            break;
        case FocusStyle::Placement::WorldAnchorPlusCenter: {
            // The item's anchor is taken through world space into the screen's space, so nested
            // parents are accounted for, and the visible centre is then added.
            const ke::Vec2 world = item->convertToWorldSpace(item->getAnchorPointInPoints());
            m_frame->setPosition(m_screen->convertToNodeSpace(world) + VisibleRect::center());
            break;
        }
    }

    // The box is in the item's unscaled units, which is why the shift is multiplied by the item's
    // scale. An item of 100 x 50 with a child spanning x 80..140 gives a box 140 wide with middle
    // 70, so a shift of 20, or 30 at scale 1.5.
    const ke::Rect box = enclosed(item);
    const ke::Size& itemSize = item->getContentSize();
    // The positions above are the item's centre; a box that reaches further on one side moves the frame.
    const ke::Vec2 shift(box.getMidX() - itemSize.width / 2, box.getMidY() - itemSize.height / 2);
    m_frame->setPosition(m_frame->getPosition() + ke::Vec2(shift.x * item->getScaleX(), shift.y * item->getScaleY()));
    ke::Size size(box.size.width + m_style.margin, box.size.height + m_style.margin);
    switch (m_style.scaling) {
        case FocusStyle::Scaling::FrameScale:
            m_frame->setScale(item->getScaleX(), item->getScaleY());
            break;
        case FocusStyle::Scaling::SizeTimesScale:
            // The margin is already in `size` and scales along: 140 plus a margin of 10 at scale
            // 1.5 gives 225.
            size = ke::Size(size.width * item->getScaleX(), size.height * item->getScaleY());
            break;
        case FocusStyle::Scaling::None:
            break;
    }
    m_frame->setContentSize(size);
}

// Only direct children are looked at, and hidden ones are left out so that they do not stretch the
// frame.
ke::Rect FocusFrame::enclosed(const ke::Node* item) const {
    ke::Rect box(ke::Vec2::ZERO, item->getContentSize());
    if (!m_style.enclosesChildren) return box;
    for (const ke::Node* child : item->getChildren()) {
        if (child->isVisible()) box = box.unionWithRect(child->getBoundingBox());
    }
    return box;
}
