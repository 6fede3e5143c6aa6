/*
 * Fits the design area into the frame, converts between frame pixels and design points, and turns
 * raw input into events for the Director's dispatcher. Each touch is kept by id from its begin to
 * its end or cancel, so one Touch object serves all its phases and the view holds a reference to
 * it meanwhile. Moves, ends and cancels all go through finishTouch, which ignores ids it does not
 * know.
 */
#include "engine/core/GLView.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouseScroll.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Touch.h"

namespace ke {

GLView* GLView::create() {
    auto* view = new GLView();
    view->autorelease();
    return view;
}

GLView::GLView() = default;

GLView::~GLView() {
    for (auto& [id, touch] : _touches) touch->release();
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateViewport();
}

void GLView::setDesignResolutionSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    _designSize = Size(width, height);
    updateViewport();
}

void GLView::updateViewport() {
    if (_frameSize.width <= 0 || _frameSize.height <= 0) {
        // Without a frame size the scale would come out as 0 or less, and pixelToPoint divides by
        // it.
        _scale = 1;
        _viewport = Rect(Vec2::ZERO, _designSize);
        return;
    }
    // The smaller ratio keeps the whole design area visible, centred between bars. A 400x300
    // design in a 1000x600 frame gets min(2.5, 2) = 2, so an 800x600 viewport at (100, 0).
    _scale = std::min(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
    float width = _designSize.width * _scale;
    float height = _designSize.height * _scale;
    _viewport = Rect((_frameSize.width - width) / 2, (_frameSize.height - height) / 2, width, height);
}

// Pixels count down from the top and points up from the bottom, hence the flip: in that example
// pixel (300, 200) becomes point (100, 200).
Vec2 GLView::pixelToPoint(const Vec2& pixel) const {
    return {(pixel.x - _viewport.origin.x) / _scale,
            _designSize.height - (pixel.y - _viewport.origin.y) / _scale};
}

Vec2 GLView::pointToPixel(const Vec2& point) const {
    return {_viewport.origin.x + point.x * _scale,
            _viewport.origin.y + (_designSize.height - point.y) * _scale};
}

void GLView::handleTouchBegin(int id, float pixelX, float pixelY) {
    // A press for a finger already down means its release was lost; end the old touch first.
    if (_touches.count(id)) finishTouch(id, pixelX, pixelY, Phase::Cancelled);
    auto* touch = new Touch();
    Vec2 pixel(pixelX, pixelY);
    touch->setTouchInfo(id, pixelToPoint(pixel), pixel);
    _touches[id] = touch;
    EventTouch event(EventTouch::EventCode::Began, touch);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleTouchMove(int id, float pixelX, float pixelY) {
    finishTouch(id, pixelX, pixelY, Phase::Moved);
}

void GLView::handleTouchEnd(int id, float pixelX, float pixelY) {
    finishTouch(id, pixelX, pixelY, Phase::Ended);
}

void GLView::handleTouchCancel(int id, float pixelX, float pixelY) {
    finishTouch(id, pixelX, pixelY, Phase::Cancelled);
}

void GLView::finishTouch(int id, float pixelX, float pixelY, Phase phase) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    Touch* touch = it->second;
    Vec2 pixel(pixelX, pixelY);
    touch->setTouchInfo(id, pixelToPoint(pixel), pixel);
    // Out of the map before dispatch, so a callback that cancels all touches or begins one with
    // this id does not meet the finished touch.
    if (phase != Phase::Moved) _touches.erase(it);
    EventTouch::EventCode code = phase == Phase::Moved   ? EventTouch::EventCode::Moved
                                 : phase == Phase::Ended ? EventTouch::EventCode::Ended
                                                         : EventTouch::EventCode::Cancelled;
    EventTouch event(code, touch);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    // Lets go of the view's reference last, as listeners use the touch during the dispatch.
    if (phase != Phase::Moved) touch->release();
}

void GLView::cancelAllTouches() {
    // finishTouch erases the entry and callbacks may change the map, so each pass starts again
    // from begin() with copies of the id and pointer.
    while (!_touches.empty()) {
        auto [id, touch] = *_touches.begin();
        Vec2 pixel = touch->getLocationInView();
        finishTouch(id, pixel.x, pixel.y, Phase::Cancelled);
    }
}

void GLView::handleKeyPressed(int keyCode) {
    EventKeyboard event(keyCode, true);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleKeyReleased(int keyCode) {
    EventKeyboard event(keyCode, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleMouseScroll(float notches, float pixelX, float pixelY) {
    EventMouseScroll event(notches, pixelToPoint(Vec2(pixelX, pixelY)));
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace ke
