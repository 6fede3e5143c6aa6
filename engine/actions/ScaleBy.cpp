/*
 * Reuses ScaleTo's update by setting the end scales at each start.
 */
#include "engine/actions/ScaleBy.h"

namespace ke {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->_factorX = factorX;
    action->_factorY = factorY;
    return autoreleased(action, action->initWithDuration(duration, factorX, factorY));
}

// Copies the factors, since _endX and _endY hold products once started.
ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(_duration, _factorX, _factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scales read by the base call: scale 2 with factor 1.5 ends at 3.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

}  // namespace ke
