#pragma once

#include "engine/base/Vec2.h"

namespace ke {
class Node;
}

// Presses whatever lies under a node the way a finger would: a synthetic touch (id 0) fed into
// the view's own touch input at the node's point on the screen.
class KeyCodeHelper {
  public:
    // Touch begin at the node's point; nothing for a missing node or without a view.
    static void touch_start_select_point(ke::Node* node);
    // Touch move, then touch end, at the same point.
    static void touch_end_select_point(ke::Node* node);
    // The node's position in window pixels (y down).
    static ke::Vec2 screenPoint(const ke::Node* node);
    // True while a touch of ours is being handed out, so listeners can tell a finger from a key.
    static bool isPressing();
};
