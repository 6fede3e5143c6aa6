#pragma once

#include "engine/actions/FadeTo.h"

namespace ke {

// Fades to fully opaque from the opacity the node has when it starts.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

}  // namespace ke
