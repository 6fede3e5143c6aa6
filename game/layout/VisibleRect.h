#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

// The points of the visible area that screens place their nodes by, in design points. The
// visible origin and size are read from the Director the first time any of them is asked for
// and kept for the rest of the run.
class VisibleRect {
  public:
    static ke::Rect getVisibleRect();

    static ke::Vec2 left();
    static ke::Vec2 right();
    static ke::Vec2 top();
    static ke::Vec2 bottom();
    static ke::Vec2 center();
    static ke::Vec2 leftTop();
    static ke::Vec2 rightTop();
    static ke::Vec2 leftBottom();
    static ke::Vec2 rightBottom();

  private:
    static const ke::Rect& visible();
};
