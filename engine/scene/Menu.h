#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace ke {

class EventListenerTouchOneByOne;
class Touch;
class Event;

// A layer of menu items that turns touches into presses. A touch that begins on an enabled,
// visible item is claimed and swallowed; the item shows itself selected while the finger is on
// it and activates when the touch ends on it. Touches elsewhere pass through to what lies below.
// Like the menus artists know, it stands at the centre of the design area unless placed.
class Menu : public Layer {
  public:
    static Menu* create();
    // Items up to a nullptr.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    ~Menu() override;

    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);

    void onEnter() override;
    void onExit() override;

    // The touch handlers, public so tests and remote-key code can drive a menu directly.
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

  private:
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool isShownOnScreen() const;
    void releaseSelected();

    EventListenerTouchOneByOne* _listener = nullptr;
    MenuItem* _pressed = nullptr;  // the item the claimed touch began on
    bool _enabled = true;
};

}  // namespace ke
