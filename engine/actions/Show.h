#pragma once

#include "engine/actions/ActionInstant.h"

namespace ke {

// Makes the node visible.
class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

}  // namespace ke
