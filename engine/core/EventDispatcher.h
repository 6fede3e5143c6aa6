#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/EventListener.h"

namespace ke {

class Event;
class EventKeyboard;
class EventMouseScroll;
class EventTouch;
class Node;

// Hands touches, keys and mouse-wheel turns to listeners in order: fixed priorities below zero, then node
// listeners from the top-most drawn node down, then fixed priorities above zero. Listeners of nodes that are
// paused, not running, or not in the running scene are passed over; hidden nodes still hear, as a
// hidden layer may still want the back key (widgets that should not react when hidden check it). Listeners
// may be added and removed from inside a callback; additions hear from the next event on.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for node listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchEvent(Event* event);

  private:
    void dispatchTouch(EventTouch& event);
    void cancelForFrozenClaimers(EventTouch& event);
    void dispatchKeyboard(EventKeyboard& event);
    void dispatchMouseScroll(EventMouseScroll& event);
    // The listeners of a type that may hear an event now, in serving order.
    void collect(EventListener::Type type, std::vector<EventListener*>& out);
    void numberNodesInDrawOrder(Node* node, long& counter);
    bool canServe(const EventListener* listener) const;
    void unregister(EventListener* listener);
    void finishDispatch();

    std::vector<EventListener*> _listeners;
    std::vector<EventListener*> _toRelease;
    std::unordered_map<const Node*, long> _drawOrder;
    int _dispatching = 0;
    bool _enabled = true;
};

}  // namespace ke
