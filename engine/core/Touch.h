#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace ke {

// One finger (or the mouse) from press to release. Locations are design points with y up; the
// location in view is the window pixel with y down that the platform reported.
class Touch : public Ref {
  public:
    Touch() = default;

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }
    const Vec2& getLocationInView() const { return _locationInView; }

    // The first call starts the touch there; later ones move it.
    void setTouchInfo(int id, const Vec2& location, const Vec2& locationInView);

  private:
    int _id = 0;
    bool _started = false;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
    Vec2 _locationInView;
};

}  // namespace ke
