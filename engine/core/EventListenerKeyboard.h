#pragma once

#include <functional>

#include "engine/core/EventListener.h"

namespace ke {

// Hears keys and remote buttons by the game's key codes.
class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace ke
