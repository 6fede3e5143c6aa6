#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace ke {

// A cubic Bézier path: from the start through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Moves along a cubic Bézier curve whose points are relative to the start position. Like MoveBy,
// it keeps moves made by others meanwhile.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    BezierConfig _config;
    Vec2 _start;
    Vec2 _previous;
};

}  // namespace ke
