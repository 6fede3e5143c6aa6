/*
 * Keeps one element for each node with actions, found through a map and stepped in the order of a
 * list. Removing an action only empties its slot and moves the reference to a stopped list;
 * compact() later closes the gaps, deletes empty elements and drops the references. This lets
 * steps and stop() calls add or remove actions while update() is walking the same lists.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace ke {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    // The node is retained once for its element, not once for each action. `paused` counts only
    // when the element is new; a node that already has one keeps its state.
    if (!element) {
        element = new Element{target, {}, paused};
        target->retain();
        _byTarget.emplace(target, element);
        _elements.push_back(element);
    }
    action->retain();
    element->actions.push_back(action);
    // Started last, when the action is already retained and listed, so a start that calls back
    // into the manager finds it in place.
    action->startWithTarget(target);
}

// Stops the action at once and lets go of it at the next compaction: it may be the one running right
// now, and tearing down a scene of many nodes must not compact once per node.
void ActionManager::detach(Element& element, size_t index) {
    Action* action = element.actions[index];
    // Emptying the slot instead of erasing it keeps the indices of running loops valid. The
    // reference taken in addAction() passes to `_stopped`.
    element.actions[index] = nullptr;
    _stopped.push_back(action);
    _needsCompaction = true;
    // Called after the slot is empty, so a stop() that removes the same action again finds nothing
    // to detach.
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Looks under the original target because stop() clears the current one. An action that was
    // never started has none, and find() then returns null.
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto& actions = element->actions;
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it != actions.end()) detach(*element, static_cast<size_t>(it - actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            // Only the first match in the order of adding is removed.
            detach(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) detach(*element, i);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    // The size is read again each round, so an action that a stop() adds to this node is removed
    // as well.
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]) detach(*element, i);
    }
}

// Outside a frame, compacts until nothing is left: releasing a node may stop the actions of nodes it
// held. Inside one, the frame's own compaction lets go.
void ActionManager::removeAllActions() {
    do {
        // The nodes are copied first because a stop() may add an element and so move the list's
        // storage. The elements still hold their nodes until compact().
        std::vector<Node*> targets;
        for (Element* element : _elements) targets.push_back(element->target);
        for (Node* target : targets) removeAllActionsFromTarget(target);
        if (_updating) return;
        compact();
    } while (!_elements.empty());
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target)) {
        for (Action* action : element->actions) {
            if (action && action->getTag() == tag) return action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    // Removed actions still occupy empty slots until compaction, so the vector's size would count
    // too many.
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const Action* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    // Handles what was removed between frames, and also what the last compaction's own releases
    // detached.
    if (_needsCompaction) compact();
    _updating = true;
    // The counts are taken before stepping, so with two actions on a node a third added by the
    // first one waits for the next frame. Elements are separate allocations, so the pointer
    // survives growth of the list.
    for (size_t i = 0, n = _elements.size(); i < n; ++i) {
        Element* element = _elements[i];
        // `paused` is tested before each action, so a step that pauses its own node also holds
        // back the node's remaining actions.
        for (size_t j = 0, m = element->actions.size(); j < m && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (!action) continue;
            action->step(dt);
            // The step may have removed its own action. The slot is then empty, and detaching it
            // again would release the action twice.
            if (element->actions[j] == action && action->isDone()) detach(*element, j);
        }
    }
    _updating = false;
    if (_needsCompaction) compact();
}

void ActionManager::compact() {
    // Cleared at the start, so a removal set off by the releases below can ask for another
    // compaction.
    _needsCompaction = false;
    std::vector<Node*> released;
    auto emptied = [&](Element* element) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (!actions.empty()) return false;
        _byTarget.erase(element->target);
        released.push_back(element->target);
        delete element;
        return true;
    };
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(), emptied), _elements.end());
    // Releasing may destroy nodes, whose destructors come back here: finish the bookkeeping first.
    std::vector<Action*> stopped;
    // The swap leaves `_stopped` empty for actions detached during the releases, so the vector
    // being walked never changes.
    stopped.swap(_stopped);
    for (Action* action : stopped) action->release();
    for (Node* target : released) target->release();
}

}  // namespace ke
