#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace ke {

// Something in a Menu that can be pressed. The menu tells it when a finger is over it
// (selected/unselected) and when a press completes (activate), which runs the callback.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(const Callback& callback = nullptr);
    bool initWithCallback(const Callback& callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setCallback(const Callback& callback) { _callback = callback; }

    // The item's area in its parent's space, where a touch hits it.
    Rect rect() const;

  private:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace ke
