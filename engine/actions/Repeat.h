#pragma once

#include "engine/actions/ActionInterval.h"

namespace ke {

// Runs an action a number of times back to back, handing surplus time from one run to the next.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return _inner; }

  private:
    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _done = 0;
};

}  // namespace ke
