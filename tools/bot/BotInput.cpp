/*
 * Sends one finger and the keys into the view and logs each event under the frame last given to
 * setFrame(). The view takes pixels, but the log keeps the points the caller passed in, so pixel
 * positions never enter the record.
 */
#include "tools/bot/BotInput.h"

#include "engine/core/GLView.h"

namespace {

// One finger, as the desktop's mouse is.
constexpr int FINGER = 0;

}  // namespace

void BotInput::touchDown(const ke::Vec2& at) {
    const ke::Vec2 pixel = m_view.pointToPixel(at);
    m_view.handleTouchBegin(FINGER, pixel.x, pixel.y);
    note(ReplayInput::Kind::TouchDown, at, 0);
}

void BotInput::touchMove(const ke::Vec2& at) {
    const ke::Vec2 pixel = m_view.pointToPixel(at);
    m_view.handleTouchMove(FINGER, pixel.x, pixel.y);
    note(ReplayInput::Kind::TouchMove, at, 0);
}

void BotInput::touchUp(const ke::Vec2& at) {
    const ke::Vec2 pixel = m_view.pointToPixel(at);
    m_view.handleTouchEnd(FINGER, pixel.x, pixel.y);
    note(ReplayInput::Kind::TouchUp, at, 0);
}

// Press and release fall in the same frame.
void BotInput::key(int code) {
    m_view.handleKeyPressed(code);
    note(ReplayInput::Kind::KeyDown, {}, code);
    m_view.handleKeyReleased(code);
    note(ReplayInput::Kind::KeyUp, {}, code);
}

void BotInput::note(ReplayInput::Kind kind, const ke::Vec2& at, int code) {
    m_inputs.push_back({m_frame, kind, at.x, at.y, code});
}
