#pragma once

#include "engine/actions/ActionInstant.h"

namespace ke {

// Removes the node from its parent (with cleanup unless told otherwise), usually at a sequence's end.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

  private:
    bool _cleanup = true;
};

}  // namespace ke
