#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace ke {

// Calls a function once. Whatever the function captures is the caller's to keep alive.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    void update(float t) override;

  private:
    std::function<void()> _function;
};

}  // namespace ke
