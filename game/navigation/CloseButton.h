#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/MenuItem.h"

namespace ke {
class MenuItemImage;
class Node;
}  // namespace ke

// The round cross that closes a pop-up or leaves a screen the way the Back key does, so that a
// player with only a mouse or a finger is never stuck. It sits alone in a menu of its own, like the
// screens' other buttons, and joins the screen's focus like them. Full screens (strengthen, shop)
// wear the larger picture, where the tutorial's closing steps leave their hole.
class CloseButton {
  public:
    static constexpr const char* IMAGE = "pop_close.png";
    static constexpr const char* SCREEN_IMAGE = "close_button.png";

    // Adds the button, in its menu, to `parent` at `position` and z-order `z`, and returns it, or
    // nullptr when its picture cannot be loaded.
    static ke::MenuItemImage* add(ke::Node* parent, const ke::Vec2& position, int z,
                                  const ke::MenuItem::Callback& onPress, const char* image = IMAGE);
};
