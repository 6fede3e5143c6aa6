#pragma once

#include "engine/base/Ref.h"

namespace ke {

class Event;
class Node;

// Base of the listeners the EventDispatcher serves. A listener belongs either to a node (served in
// drawing order, top-most first, only while the node runs unpaused) or to a fixed priority.
class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard, MouseScroll };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

  protected:
    explicit EventListener(Type type) : _type(type) {}

  private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

}  // namespace ke
