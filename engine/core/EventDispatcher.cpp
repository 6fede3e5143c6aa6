/*
 * Keeps one flat list of retained listeners and, for each event, builds an ordered snapshot of
 * those able to hear it, then walks that snapshot calling their callbacks. dispatchEvent picks the
 * walk by event type and brackets it with a depth counter, so a listener removed inside a callback
 * stays allocated until the outermost dispatch ends. Because callbacks can make the snapshot
 * stale, every walk asks canServe again just before serving. The draw-order map is shared scratch
 * space that collect rebuilds each time.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerMouseScroll.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/EventMouseScroll.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace ke {

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener already registered is left as it was, even if the node differs, so it sits in the
    // list once and its one retain is matched by one release.
    if (!listener || !node || listener->_registered) return;
    listener->retain();
    listener->_registered = true;
    // The node is not retained: its listeners have to be removed before it is destroyed, or
    // canServe would follow a dangling pointer.
    listener->_node = node;
    listener->_fixedPriority = 0;
    _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // collect reads priority 0 as the mark of a node listener and would look for a null node in
    // the scene, so 0 is refused here.
    if (!listener || priority == 0 || listener->_registered) return;
    listener->retain();
    listener->_registered = true;
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    _listeners.push_back(listener);
}

// A listener removed in the middle of a dispatch may be the one running: let go of it afterwards.
void EventDispatcher::unregister(EventListener* listener) {
    // Cleared even when the release is put off, so canServe turns the listener away for the rest
    // of a walk whose snapshot still holds it.
    listener->_registered = false;
    listener->_node = nullptr;
    if (_dispatching > 0) {
        _toRelease.push_back(listener);
    } else {
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    std::vector<EventListener*> removed;
    auto owned = [&](EventListener* listener) {
        if (listener->_node != node) return false;
        removed.push_back(listener);
        return true;
    };
    // remove_if leaves unspecified values in the tail it cuts off, so the predicate saves each
    // match in `removed` first. unregister waits until the list is whole again, since it may
    // destroy the listener.
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), owned), _listeners.end());
    for (EventListener* listener : removed) unregister(listener);
    if (!recursive) return;
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> removed;
    auto ofType = [&](EventListener* listener) {
        if (listener->getType() != type) return false;
        removed.push_back(listener);
        return true;
    };
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), ofType), _listeners.end());
    for (EventListener* listener : removed) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> removed;
    // Emptying the list before letting go means that anything a release sets off finds no
    // half-removed entries.
    removed.swap(_listeners);
    for (EventListener* listener : removed) unregister(listener);
}

bool EventDispatcher::canServe(const EventListener* listener) const {
    if (!listener->_registered || !listener->_enabled) return false;
    const Node* node = listener->_node;
    return !node || (node->isRunning() && !node->isPaused());
}

// Numbers a subtree back to front: children with negative z, the node itself, then the other
// children. The first loop stops at the first child with z of 0 or more, so the children must
// already be sorted by z. With leaf children at z -1, 0 and 2 and a counter of 0, the child at -1
// gets 1, the node 2, and the others 3 and 4.
void EventDispatcher::numberNodesInDrawOrder(Node* node, long& counter) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        numberNodesInDrawOrder(children.at(i), counter);
    }
    ++counter;
    // Looks up without inserting, so the map stays limited to nodes that have a listener for this
    // event.
    if (auto it = _drawOrder.find(node); it != _drawOrder.end()) it->second = counter;
    for (; i < children.size(); ++i) numberNodesInDrawOrder(children.at(i), counter);
}

// Sorts the three groups apart and joins them. Priorities 5, -1 and -3 with nodes numbered 2 and 7
// come out as -3, -1, node 7, node 2, 5. The sorts are stable, so equal priorities, or listeners
// of one node, keep the order in which they were added.
void EventDispatcher::collect(EventListener::Type type, std::vector<EventListener*>& out) {
    std::vector<EventListener*> below, graph, above;
    _drawOrder.clear();
    for (EventListener* listener : _listeners) {
        if (listener->getType() != type || !canServe(listener)) continue;
        if (listener->_fixedPriority < 0) {
            below.push_back(listener);
        } else if (listener->_fixedPriority > 0) {
            above.push_back(listener);
        } else {
            graph.push_back(listener);
            // -1 means not reached by the numbering walk; a second listener on the same node finds
            // the entry there and leaves it.
            _drawOrder.emplace(listener->_node, -1);
        }
    }
    if (!graph.empty()) {
        long counter = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) numberNodesInDrawOrder(scene, counter);
        // Nodes outside the running scene (such as those of a transition's two scenes) keep -1 and
        // are not served.
        graph.erase(
            std::remove_if(graph.begin(), graph.end(),
                           [this](EventListener* listener) { return _drawOrder[listener->_node] < 0; }),
            graph.end());
        // The map is needed no further once this sort is done, so an event dispatched from inside
        // a callback may rebuild it without disturbing the outer walk.
        std::stable_sort(graph.begin(), graph.end(), [this](EventListener* a, EventListener* b) {
            return _drawOrder[a->_node] > _drawOrder[b->_node];
        });
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    out.clear();
    out.insert(out.end(), below.begin(), below.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), above.begin(), above.end());
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!_enabled || !event) return;
    // Counts nesting, as a callback may dispatch another event; removed listeners are held until
    // the count is back to 0.
    ++_dispatching;
    // The casts trust the type tag, so an event built with a given Type must be of the matching
    // subclass.
    switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouch(static_cast<EventTouch&>(*event));
            break;
        case Event::Type::Keyboard:
            dispatchKeyboard(static_cast<EventKeyboard&>(*event));
            break;
        case Event::Type::MouseScroll:
            dispatchMouseScroll(static_cast<EventMouseScroll&>(*event));
            break;
    }
    finishDispatch();
}

void EventDispatcher::finishDispatch() {
    if (--_dispatching > 0) return;
    std::vector<EventListener*> released;
    // The count is already 0 here, so a removal set off by one of these releases lets go at once
    // instead of adding to the vector being walked.
    released.swap(_toRelease);
    for (EventListener* listener : released) listener->release();
}

void EventDispatcher::dispatchTouch(EventTouch& event) {
    std::vector<EventListener*> listeners;
    collect(EventListener::Type::TouchOneByOne, listeners);
    Touch* touch = event.getTouch();
    int id = touch->getID();
    for (EventListener* base : listeners) {
        if (!canServe(base)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        event.setCurrentTarget(listener->getAssociatedNode());
        bool claimed = false;
        switch (event.getEventCode()) {
            case EventTouch::EventCode::Began:
                // An unset onTouchBegan counts as not claiming, and the touch goes on to the next
                // listener.
                claimed = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
                if (claimed) listener->claim(id);
                break;
            case EventTouch::EventCode::Moved:
                claimed = listener->hasClaimed(id);
                if (claimed && listener->onTouchMoved) listener->onTouchMoved(touch, &event);
                break;
            case EventTouch::EventCode::Ended:
                claimed = listener->hasClaimed(id);
                // Dropped before the callback runs: if onTouchEnded led to a new touch with the
                // same id, dropping it afterwards would erase the new claim.
                listener->release(id);
                if (claimed && listener->onTouchEnded) listener->onTouchEnded(touch, &event);
                break;
            case EventTouch::EventCode::Cancelled:
                claimed = listener->hasClaimed(id);
                listener->release(id);
                if (claimed && listener->onTouchCancelled) listener->onTouchCancelled(touch, &event);
                break;
        }
        // Swallowing works in every phase but needs a claim: a swallowing listener that did not
        // claim the touch lets it through.
        if (event.isStopped() || (claimed && listener->isSwallowTouches())) break;
    }
    const EventTouch::EventCode code = event.getEventCode();
    if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled) {
        // Has to follow the walk, where served listeners have given up their claims; a node paused
        // by its own onTouchEnded therefore does not hear a cancel as well.
        cancelForFrozenClaimers(event);
    }
    event.setCurrentTarget(nullptr);
}

// A claimer that cannot be served when its touch ends (its node paused, say) hears a cancel instead
// of nothing: otherwise it would keep waiting for a touch that is over and take the finger's next
// touch, which it never claimed, for the rest of that one.
void EventDispatcher::cancelForFrozenClaimers(EventTouch& event) {
    Touch* touch = event.getTouch();
    const int id = touch->getID();
    // Gathered first because a cancel callback may add or remove listeners, which would invalidate
    // iteration over the list.
    std::vector<EventListenerTouchOneByOne*> frozen;
    for (EventListener* base : _listeners) {
        if (base->getType() != EventListener::Type::TouchOneByOne || canServe(base)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (listener->hasClaimed(id)) frozen.push_back(listener);
    }
    for (EventListenerTouchOneByOne* listener : frozen) {
        listener->release(id);
        // An earlier cancel in this loop may have removed this listener; the dispatch under way
        // keeps its memory alive, so the flag can still be read.
        if (!listener->_registered || !listener->onTouchCancelled) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        listener->onTouchCancelled(touch, &event);
    }
}

// Keys have no claims: each press or release goes down the order until a listener stops it, so a
// release can reach a listener that did not hear the press.
void EventDispatcher::dispatchKeyboard(EventKeyboard& event) {
    std::vector<EventListener*> listeners;
    collect(EventListener::Type::Keyboard, listeners);
    for (EventListener* base : listeners) {
        if (!canServe(base)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        event.setCurrentTarget(listener->getAssociatedNode());
        const auto& callback = event.isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(event.getKeyCode(), &event);
        if (event.isStopped()) break;
    }
    event.setCurrentTarget(nullptr);
}

// Like keys, a wheel turn passes on until stopped; handling it does not by itself keep it from
// listeners below.
void EventDispatcher::dispatchMouseScroll(EventMouseScroll& event) {
    std::vector<EventListener*> listeners;
    collect(EventListener::Type::MouseScroll, listeners);
    for (EventListener* base : listeners) {
        if (!canServe(base)) continue;
        auto* listener = static_cast<EventListenerMouseScroll*>(base);
        event.setCurrentTarget(listener->getAssociatedNode());
        if (listener->onScroll) listener->onScroll(event.getScrollY(), event.getLocation(), &event);
        if (event.isStopped()) break;
    }
    event.setCurrentTarget(nullptr);
}

}  // namespace ke
