#include "desktop/ScreenshotPlan.h"

#include <algorithm>

namespace kelvane {

void ScreenshotPlan::add(const TimedScreenshot& shot) {
    _pending.insert(
        std::upper_bound(_pending.begin(), _pending.end(), shot,
                         [](const TimedScreenshot& a, const TimedScreenshot& b) { return a.time < b.time; }),
        shot);
}

std::vector<std::string> ScreenshotPlan::takeDue(double now) {
    std::vector<std::string> due;
    // The same allowance as scripts: 1.0 s is due after 60 steps of 1/60 s despite rounding.
    auto end = _pending.begin();
    while (end != _pending.end() && end->time <= now + 1e-6) due.push_back((end++)->file);
    _pending.erase(_pending.begin(), end);
    return due;
}

}  // namespace kelvane
