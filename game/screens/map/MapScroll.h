#pragma once

#include "engine/base/Vec2.h"

// The level map's vertical scroll: where the map's top edge stands on the screen, how a drag moves
// it, and the short glide after a quick swipe. It knows nothing of nodes; the map applies `getMapY()`
// to its container after every change.
class MapScroll {
  public:
    static constexpr float MAP_HEIGHT = 2784;
    static constexpr float TOP_LIMIT = 2900;
    // gameStep2 runs at this interval and counts time in whole steps of it.
    static constexpr float STEP = 0.017f;
    static constexpr float DRAG_FACTOR = 1.5f;
    static constexpr float SWIPE_DISTANCE = 50;
    static constexpr float QUICK_SWIPE_SECONDS = 0.8f;
    static constexpr float GLIDE_SECONDS = 1.0f;

    explicit MapScroll(float visibleHeight) : m_bottomLimit(visibleHeight), m_mapY(visibleHeight) {}

    float getMapY() const { return m_mapY; }
    // Adds dy and keeps the top edge between the visible height and TOP_LIMIT.
    void move(float dy);
    // Puts the top edge at mapY, within the same limits.
    void moveTo(float mapY) { move(mapY - m_mapY); }

    void touchBegan(const ke::Vec2& point);
    void touchMoved(const ke::Vec2& point);
    void touchEnded(const ke::Vec2& point);
    // One STEP of time: counts the touch's duration, or glides one point.
    void step();

    bool isTouching() const { return m_touching; }
    bool isGlidingUp() const { return m_glideUp; }
    bool isGlidingDown() const { return m_glideDown; }
    float getTimer() const { return m_timer; }

  private:
    void startGlide(bool& direction);

    float m_bottomLimit;
    float m_mapY;
    ke::Vec2 m_start;
    ke::Vec2 m_last;
    float m_timer = 0;
    bool m_glideUp = false;
    bool m_glideDown = false;
    bool m_touching = false;
};
