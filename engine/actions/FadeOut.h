#pragma once

#include "engine/actions/FadeTo.h"

namespace ke {

// Fades to fully transparent from the opacity the node has when it starts.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

}  // namespace ke
