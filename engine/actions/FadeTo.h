#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace ke {

// Changes the node's own opacity to a value (0–255).
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t _to = 255;
    uint8_t _from = 255;
};

}  // namespace ke
