#pragma once

#include <string>
#include <vector>

#include "desktop/HostOptions.h"

namespace kelvane {

// The screenshots a run promised to take, each once the frame showing its time has been drawn.
class ScreenshotPlan {
  public:
    void add(const TimedScreenshot& shot);
    // The files whose time has come at `now` (seconds of drawn game time), each handed out once.
    std::vector<std::string> takeDue(double now);
    bool hasDue(double now) const;
    // What is still waiting, for the report when a run ends early.
    const std::vector<TimedScreenshot>& pending() const { return _pending; }

  private:
    std::vector<TimedScreenshot> _pending;
};

}  // namespace kelvane
