#pragma once

#include "engine/actions/ActionInterval.h"

namespace ke {

// Does nothing for a while; a pause inside a Sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

}  // namespace ke
