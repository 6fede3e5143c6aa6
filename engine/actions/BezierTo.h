#pragma once

#include "engine/actions/BezierBy.h"

namespace ke {

// A cubic Bézier path given in the parent's coordinates, from wherever the node is when it starts.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    BezierConfig _absolute;
};

}  // namespace ke
