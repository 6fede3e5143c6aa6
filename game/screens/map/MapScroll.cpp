/*
 * Moves the map's top edge within its limits, by dragging and by a short glide after a quick
 * swipe. One timer serves both: step counts it up while a finger is down, touchEnded compares it
 * with the swipe limit, and during a glide step counts it down again.
 */
#include "game/screens/map/MapScroll.h"

#include <algorithm>

void MapScroll::move(float dy) {
    m_mapY = std::clamp(m_mapY + dy, m_bottomLimit, TOP_LIMIT);
}

void MapScroll::touchBegan(const ke::Vec2& point) {
    m_start = point;
    m_last = point;
    m_timer = 0;
    m_glideUp = false;
    m_glideDown = false;
    m_touching = true;
}

void MapScroll::touchMoved(const ke::Vec2& point) {
    const float dy = (point.y - m_last.y) * DRAG_FACTOR;
    m_last = point;
    move(dy);
}

void MapScroll::touchEnded(const ke::Vec2& point) {
    m_touching = false;
    const float swipe = point.y - m_start.y;
    if (swipe >= SWIPE_DISTANCE && m_timer < QUICK_SWIPE_SECONDS) {
        startGlide(m_glideUp);
    } else if (swipe <= -SWIPE_DISTANCE && m_timer < QUICK_SWIPE_SECONDS) {
        startGlide(m_glideDown);
    }
}

void MapScroll::startGlide(bool& direction) {
    direction = true;
    // One second in steps of 0.017 takes 59 steps, so a glide moves the map at most 59 points.
    m_timer = GLIDE_SECONDS;
}

void MapScroll::step() {
    if (m_touching) {
        m_timer += STEP;
        return;
    }
    if (!m_glideUp && !m_glideDown) return;
    move(m_glideUp ? 1.0f : -1.0f);
    m_timer -= STEP;
    if (m_timer <= 0) {
        m_glideUp = false;
        m_glideDown = false;
        m_timer = 0;
    }
}
