#pragma once

#include "engine/base/Ref.h"

namespace ke {

class Node;

// Something that changes a node over time, run by the ActionManager through Node::runAction.
// step(dt) is called once a frame with the scaled frame time; isDone() ends the action.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is removed; the target is forgotten.
    virtual void stop();
    virtual void step(float dt) = 0;
    // Progress 0..1 for timed actions; 1 for instant ones.
    virtual void update(float /*t*/) {}
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

  protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

}  // namespace ke
