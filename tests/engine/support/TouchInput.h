#pragma once

#include "engine/base/Vec2.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace ke::test {

// A finger on the running view at a design point, for fixtures to inherit: the view's own
// pointToPixel turns the point into the window pixel it would read, so the touch lands where a
// player's would.
class TouchInput {
  protected:
    static void touchDown(float x, float y, int id = 0) { touch(&GLView::handleTouchBegin, x, y, id); }
    static void touchMove(float x, float y, int id = 0) { touch(&GLView::handleTouchMove, x, y, id); }
    static void touchUp(float x, float y, int id = 0) { touch(&GLView::handleTouchEnd, x, y, id); }

  private:
    static void touch(void (GLView::*phase)(int, float, float), float x, float y, int id) {
        GLView* view = Director::getInstance()->getOpenGLView();
        const Vec2 pixel = view->pointToPixel(Vec2(x, y));
        (view->*phase)(id, pixel.x, pixel.y);
    }
};

}  // namespace ke::test
