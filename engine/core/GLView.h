#pragma once

#include <map>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace ke {

class Touch;

// The window as the game sees it: a frame of pixels showing the design resolution scaled to fit
// whole, centred, with bars where the aspect differs. Converts between window pixels (y down) and
// design points (y up), and turns platform input into touch and key events.
class GLView : public Ref {
  public:
    static GLView* create();
    ~GLView() override;

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height);
    const Size& getDesignResolutionSize() const { return _designSize; }

    // Under show-all the whole design area is visible.
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getVisibleSize() const { return _designSize; }
    // The frame's part that shows the design area, in pixels from the window's top-left corner.
    const Rect& getViewport() const { return _viewport; }
    float getScaleX() const { return _scale; }
    float getScaleY() const { return _scale; }

    Vec2 pixelToPoint(const Vec2& pixel) const;
    Vec2 pointToPixel(const Vec2& point) const;

    // Platform input, in window pixels with y down.
    void handleTouchBegin(int id, float pixelX, float pixelY);
    void handleTouchMove(int id, float pixelX, float pixelY);
    void handleTouchEnd(int id, float pixelX, float pixelY);
    void handleTouchCancel(int id, float pixelX, float pixelY);
    void handleKeyPressed(int keyCode);
    void handleKeyReleased(int keyCode);
    // `notches` of the mouse wheel, positive away from the user, with the pointer at the pixel.
    void handleMouseScroll(float notches, float pixelX, float pixelY);
    // Ends every touch still down as cancelled (the window lost focus, the scene is torn down).
    void cancelAllTouches();

  protected:
    GLView();

  private:
    enum class Phase { Moved, Ended, Cancelled };

    void updateViewport();
    void finishTouch(int id, float pixelX, float pixelY, Phase phase);

    Size _frameSize{540, 960};
    Size _designSize{540, 960};
    Rect _viewport{0, 0, 540, 960};
    float _scale = 1;
    std::map<int, Touch*> _touches;
};

}  // namespace ke
