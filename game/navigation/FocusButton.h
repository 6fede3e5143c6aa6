#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace ke {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace ke

// An image button pressed by a tap that starts and ends on its image, and so also by the key
// navigation's synthetic touches. The optional second image is the pressed and disabled look;
// without it the image grows a little while pressed. MorvikMenu and ButtonSprite differ only in
// whether they swallow touches and in what they do when they leave the stage.
class FocusButton : public ke::Node {
  public:
    using Handler = std::function<void(ke::Ref* sender)>;

    ~FocusButton() override;

    bool initWithFile(const char* normalFile, const char* secondFile);

    // The target is not retained: it is the screen that owns the button.
    template <class Target>
    void setCallbackFunc(Target* target, void (Target::*handler)(ke::Ref*)) {
        m_callbackTarget = target;
        m_callbackHandler =
            handler ? Handler([target, handler](ke::Ref* sender) { (target->*handler)(sender); }) : Handler();
    }
    ke::Ref* getCallbackTarget() const { return m_callbackTarget; }

    // Sets `enable` and swaps the images to match; a disabled button without a second image is invisible.
    void setEnabled(bool enabled);

    void onEnter() override;

    virtual bool getEnable() const { return m_enable; }
    virtual void setEnable(bool enable) { m_enable = enable; }
    virtual ke::Sprite* getMenu() const { return m_menu; }
    virtual void setMenu(ke::Sprite* menu);
    virtual ke::Sprite* getDisMenu() const { return m_disMenu; }
    virtual void setDisMenu(ke::Sprite* disMenu);

  protected:
    FocusButton() = default;

    virtual bool swallowsTouches() const = 0;
    ke::EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener; }
    void forgetTouchListener() { m_touchListener = nullptr; }

  private:
    bool onTouchBegan(ke::Touch* touch, ke::Event* event);
    void onTouchMoved(ke::Touch* touch, ke::Event* event);
    void onTouchEnded(ke::Touch* touch, ke::Event* event);
    bool isOnImage(const ke::Touch* touch) const;
    void showPressed(bool pressed);
    void adoptImage(ke::Sprite* image);

    ke::Sprite* m_menu = nullptr;
    ke::Sprite* m_disMenu = nullptr;
    bool m_enable = true;
    ke::Ref* m_callbackTarget = nullptr;
    Handler m_callbackHandler;
    ke::EventListenerTouchOneByOne* m_touchListener = nullptr;
};
