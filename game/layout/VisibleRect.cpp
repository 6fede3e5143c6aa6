/*
 * Derives the anchor points for placing nodes from one cached rectangle, which visible() builds
 * from the Director on its first call. That first call must come after the Director knows its
 * visible size, because later changes are not picked up.
 */
#include "game/layout/VisibleRect.h"

#include "engine/core/Director.h"

const ke::Rect& VisibleRect::visible() {
    // A function-local static is initialised once, on the first pass through this line, and not at
    // program start, when the Director might not be set up yet.
    static const ke::Rect area = [] {
        ke::Director* director = ke::Director::getInstance();
        return ke::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }();
    return area;
}

ke::Rect VisibleRect::getVisibleRect() {
    return visible();
}

ke::Vec2 VisibleRect::left() {
    return ke::Vec2(visible().getMinX(), visible().getMidY());
}
ke::Vec2 VisibleRect::right() {
    return ke::Vec2(visible().getMaxX(), visible().getMidY());
}
// The y axis points up, so the top is the largest y. With origin (0, 60) and size 960 x 520, top()
// is (480, 580), bottom() is (480, 60) and center() is (480, 320).
ke::Vec2 VisibleRect::top() {
    return ke::Vec2(visible().getMidX(), visible().getMaxY());
}
ke::Vec2 VisibleRect::bottom() {
    return ke::Vec2(visible().getMidX(), visible().getMinY());
}
ke::Vec2 VisibleRect::center() {
    return ke::Vec2(visible().getMidX(), visible().getMidY());
}
ke::Vec2 VisibleRect::leftTop() {
    return ke::Vec2(visible().getMinX(), visible().getMaxY());
}
ke::Vec2 VisibleRect::rightTop() {
    return ke::Vec2(visible().getMaxX(), visible().getMaxY());
}
ke::Vec2 VisibleRect::leftBottom() {
    return ke::Vec2(visible().getMinX(), visible().getMinY());
}
ke::Vec2 VisibleRect::rightBottom() {
    return ke::Vec2(visible().getMaxX(), visible().getMinY());
}
