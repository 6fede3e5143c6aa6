/*
 * Keeps the waiting screenshots sorted by time, so the due ones are always at the front and can be
 * taken off as one run.
 */
#include "desktop/ScreenshotPlan.h"

#include <algorithm>

namespace kelvane {

void ScreenshotPlan::add(const TimedScreenshot& shot) {
    // upper_bound places a shot behind those with the same time, so equal times keep the order
    // they were added in.
    _pending.insert(
        std::upper_bound(_pending.begin(), _pending.end(), shot,
                         [](const TimedScreenshot& a, const TimedScreenshot& b) { return a.time < b.time; }),
        shot);
}

namespace {

// The same allowance as scripts: 1.0 s is due after 60 steps of 1/60 s despite rounding.
bool isDue(const TimedScreenshot& shot, double now) {
    return shot.time <= now + 1e-6;
}

}  // namespace

bool ScreenshotPlan::hasDue(double now) const {
    // The front shot is the earliest, so if it is not due none is.
    return !_pending.empty() && isDue(_pending.front(), now);
}

std::vector<std::string> ScreenshotPlan::takeDue(double now) {
    std::vector<std::string> due;
    auto end = _pending.begin();
    while (end != _pending.end() && isDue(*end, now)) due.push_back((end++)->file);
    _pending.erase(_pending.begin(), end);
    return due;
}

}  // namespace kelvane
