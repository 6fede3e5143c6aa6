/*
 * Turns points in the parent's coordinates into offsets at each start, then leaves the movement to
 * BezierBy's update.
 */
#include "engine/actions/BezierTo.h"

#include "engine/scene/Node.h"

namespace ke {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    return autoreleased(action, action->initWithDuration(duration, config));
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    _absolute = config;
    return BezierBy::initWithDuration(duration, config);
}

BezierTo* BezierTo::clone() const {
    return BezierTo::create(_duration, _absolute);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Needs the _start that the base call has just read. _absolute stays unchanged, so clones and
    // later starts measure afresh.
    _config = {_absolute.endPosition - _start, _absolute.controlPoint_1 - _start,
               _absolute.controlPoint_2 - _start};
}

}  // namespace ke
