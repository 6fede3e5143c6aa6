/*
 * Turns key presses into touches: the begin and end calls each work out the node's pixel point
 * afresh, raise g_pressing for the length of the call and feed the view under one shared touch id.
 */
#include "game/navigation/KeyCodeHelper.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Node.h"

namespace {

constexpr int SYNTHETIC_TOUCH_ID = 0;

bool g_pressing = false;

// Marks the touches handed out while it lives as ours.
class Pressing {
  public:
    Pressing() { g_pressing = true; }
    ~Pressing() { g_pressing = false; }
    // A copy's destructor would clear the flag while the original is still alive.
    Pressing(const Pressing&) = delete;
    Pressing& operator=(const Pressing&) = delete;
};

ke::GLView* view() {
    return ke::Director::getInstance()->getOpenGLView();
}

}  // namespace

ke::Vec2 KeyCodeHelper::screenPoint(const ke::Node* node) {
    const ke::Node* parent = node->getParent();
    // A node's position is given in its parent's space, so the parent converts it; without a
    // parent it is taken as world space already.
    const ke::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    ke::GLView* glView = view();
    return glView ? glView->pointToPixel(world) : world;
}

void KeyCodeHelper::touch_start_select_point(ke::Node* node) {
    if (!node || !view()) return;
    const ke::Vec2 pixel = screenPoint(node);
    const Pressing pressing;
    view()->handleTouchBegin(SYNTHETIC_TOUCH_ID, pixel.x, pixel.y);
}

void KeyCodeHelper::touch_end_select_point(ke::Node* node) {
    if (!node || !view()) return;
    const ke::Vec2 pixel = screenPoint(node);
    const Pressing pressing;
    // The move carries the touch to where the node is now, in case it has shifted since the begin.
    view()->handleTouchMove(SYNTHETIC_TOUCH_ID, pixel.x, pixel.y);
    view()->handleTouchEnd(SYNTHETIC_TOUCH_ID, pixel.x, pixel.y);
}

bool KeyCodeHelper::isPressing() {
    return g_pressing;
}
