#pragma once

#include "engine/actions/ActionInterval.h"

namespace ke {

// Restarts an action whenever it ends, carrying the surplus of each run into the next, so that a
// loop keeps its rhythm over any number of frames. Never done; stop it or its node.
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return _inner; }

  private:
    ActionInterval* _inner = nullptr;
};

}  // namespace ke
