/*
 * Keeps a touch's positions in step, so its delta is zero until a second report arrives.
 */
#include "engine/core/Touch.h"

namespace ke {

void Touch::setTouchInfo(int id, const Vec2& location, const Vec2& locationInView) {
    _id = id;
    _locationInView = locationInView;
    if (!_started) {
        _started = true;
        _startLocation = _previousLocation = _location = location;
        return;
    }
    // Must come before the overwrite, or every delta would be zero.
    _previousLocation = _location;
    _location = location;
}

}  // namespace ke
