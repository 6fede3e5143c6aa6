#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace ke {

// Calls a function once with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    void update(float t) override;

  private:
    std::function<void(Node*)> _function;
};

}  // namespace ke
