#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ke {

class Action;
class Node;

// Steps every running action once a frame (the scheduler calls update first thing, with the scaled
// dt). Holds a reference to each action and to each node that has actions, so that neither can
// vanish while one of its actions runs. An action added during a frame first steps in the next one.
class ActionManager {
  public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;  // null slots are removed actions awaiting compaction
        bool paused;
    };

    Element* find(const Node* target) const;
    void detach(Element& element, size_t index);
    void compact();

    std::unordered_map<const Node*, Element*> _byTarget;
    std::vector<Element*> _elements;
    std::vector<Action*> _stopped;
    bool _updating = false;
    bool _needsCompaction = false;
};

}  // namespace ke
