/*
 * Draws a volume value and changes it by touch or by whole key steps. Both ways end in setPercent,
 * which clamps, redraws and calls the owner. Touch positions are turned into a percentage in the
 * slider's own coordinates, and m_dragging ties the move and end handlers to a press that was
 * accepted.
 */
#include "game/screens/title/VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/DrawNode.h"

namespace {

constexpr float TRACK_RADIUS = 3;
constexpr float KNOB_RADIUS = 8;
// A press this far from the track still takes the slider: a thin line is hard to hit.
constexpr float GRAB_MARGIN = 14;
const ke::Color4F TRACK(0.16f, 0.10f, 0.07f, 0.85f);
const ke::Color4F FILL(1.0f, 0.78f, 0.24f, 1.0f);
const ke::Color4F KNOB_EDGE(0.16f, 0.10f, 0.07f, 1.0f);
const ke::Color4F KNOB(1.0f, 0.96f, 0.84f, 1.0f);

}  // namespace

VolumeSlider* VolumeSlider::create(int percent, Changed onChanged) {
    auto* slider = new VolumeSlider();
    return ke::autoreleased(slider, slider->initWithPercent(percent, std::move(onChanged)));
}

bool VolumeSlider::initWithPercent(int percent, Changed onChanged) {
    if (!ke::Node::init()) return false;
    m_onChanged = std::move(onChanged);
    m_percent = std::clamp(percent, 0, 100);
    setContentSize(ke::Size(LENGTH, 2 * KNOB_RADIUS));
    m_drawing = ke::DrawNode::create();
    addChild(m_drawing);
    // The drawing node and the content size must both exist by now, since redraw uses them.
    redraw();

    auto* touches = ke::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](ke::Touch* touch, ke::Event*) {
        // Refusing the press here leaves the touch to other listeners; accepting it swallows it.
        if (!m_enabled || !isVisible() || !isNear(touch->getLocation())) return false;
        m_dragging = true;
        setPercent(percentAt(touch->getLocation()), false);
        return true;
    };
    touches->onTouchMoved = [this](ke::Touch* touch, ke::Event*) {
        if (m_dragging) setPercent(percentAt(touch->getLocation()), false);
    };
    auto finish = [this](ke::Touch* touch, ke::Event*) {
        if (!m_dragging) return;
        m_dragging = false;
        setPercent(percentAt(touch->getLocation()), true);
    };
    touches->onTouchEnded = finish;
    touches->onTouchCancelled = finish;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

void VolumeSlider::step(int direction) {
    // From a value between two steps the first key press lands on the next whole step.
    const int base = direction > 0 ? m_percent / STEP * STEP : (m_percent + STEP - 1) / STEP * STEP;
    setPercent(base + (direction > 0 ? STEP : -STEP), true);
}

void VolumeSlider::setPercent(int percent, bool finished) {
    percent = std::clamp(percent, 0, 100);
    const bool changed = percent != m_percent;
    m_percent = percent;
    if (changed) redraw();
    // A drag that stays on one value is silent, but the end of a move is reported even when
    // nothing changed, so the owner still gets its cue to store.
    if ((changed || finished) && m_onChanged) m_onChanged(m_percent, finished);
}

int VolumeSlider::percentAt(const ke::Vec2& world) const {
    const float x = convertToNodeSpace(world).x;
    // With a length of 46, x = 23 gives 50; positions beyond either end give 0 or 100.
    return static_cast<int>(std::lround(std::clamp(x / LENGTH, 0.0f, 1.0f) * 100));
}

bool VolumeSlider::isNear(const ke::Vec2& world) const {
    const ke::Vec2 local = convertToNodeSpace(world);
    const float middle = getContentSize().height / 2;
    // The accepted area runs from -14 to 60 across and, around the middle at 8, from -6 to 22 in
    // height.
    return local.x >= -GRAB_MARGIN && local.x <= LENGTH + GRAB_MARGIN &&
           std::abs(local.y - middle) <= GRAB_MARGIN;
}

void VolumeSlider::redraw() {
    m_drawing->clear();
    const float y = getContentSize().height / 2;
    const float knobX = LENGTH * static_cast<float>(m_percent) / 100;
    m_drawing->drawSegment(ke::Vec2(0, y), ke::Vec2(LENGTH, y), TRACK_RADIUS + 1, TRACK);
    if (m_percent > 0) m_drawing->drawSegment(ke::Vec2(0, y), ke::Vec2(knobX, y), TRACK_RADIUS, FILL);
    m_drawing->drawDot(ke::Vec2(knobX, y), KNOB_RADIUS, KNOB_EDGE);
    m_drawing->drawDot(ke::Vec2(knobX, y), KNOB_RADIUS - 2, KNOB);
}
