#pragma once

#include <string>

#include "engine/render/Image.h"

namespace ke::test {

// Compares a rendered frame with tests/golden/NAME.png. Small differences between drivers (edge
// rules, anti-aliasing, rounding of blends) pass: a pixel counts as different when no pixel of the
// expected picture at most kShiftTolerance away has every channel within kChannelTolerance, and
// the frame fails when more than kMaxDifferentFraction of its pixels differ. With KE_UPDATE_GOLDEN=1
// (scripts/update-golden) the frame is written as the new expectation instead and the check fails, so
// an update can never pass for a comparison. On failure the frame is written next to the build as
// NAME.actual.png for a look.
struct GoldenResult {
    bool passed = false;
    std::string message;
};

constexpr int kChannelTolerance = 24;
constexpr int kShiftTolerance = 1;
constexpr double kMaxDifferentFraction = 0.002;

GoldenResult compareWithGolden(const std::string& name, const Image& frame);

}  // namespace ke::test
