/*
 * Declares a timed colour change whose end is fixed at creation and whose start is read from the
 * node in startWithTarget, which therefore has to run before update.
 */
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace ke {

// Changes the node's own colour to a value.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B _to;
    Color3B _from;
};

}  // namespace ke
