#pragma once

#include <functional>

namespace ke {
class MenuItemImage;
class Node;
class Ref;
struct Vec2;
}  // namespace ke

// The round close button of a full screen, for players without a Back key: a tap does what Back
// does. The tutorial's closing steps leave a hole over it.
class ScreenCloseButton {
  public:
    static constexpr const char* PICTURE = "close_button.png";

    // Adds the button in a menu of its own to `screen` at `at` (screen points) and returns it, or
    // nullptr when the picture cannot be loaded.
    static ke::MenuItemImage* addTo(ke::Node* screen, const ke::Vec2& at, int z,
                                    std::function<void(ke::Ref*)> onTap);
};
