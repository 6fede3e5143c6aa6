#pragma once

#include "engine/actions/Action.h"

namespace ke {

class ActionInterval;

// Runs an action faster or slower; the rate may change while it runs (slowed enemies).
class Speed : public Action {
  public:
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);
    ~Speed() override;

    Speed* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner; }

  private:
    ActionInterval* _inner = nullptr;
    float _speed = 1;
};

}  // namespace ke
