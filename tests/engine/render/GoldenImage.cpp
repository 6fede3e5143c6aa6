/*
 * Judges a rendered frame against a stored PNG, allowing for small shifts and colour differences.
 * compareWithGolden either writes the picture, when the environment asks for it, or decodes it,
 * turns down another size and counts the pixels for which matchesNearby finds no close colour. The
 * share of such pixels decides the result.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace ke::test {

namespace {

// A file that cannot be opened gives no bytes, which ends in the "is missing" answer of
// compareWithGolden.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool close(const std::uint8_t* a, const std::uint8_t* b) {
    // Alpha, the fourth byte, is not compared. A channel of 100 matches 124 but not 125.
    for (int c = 0; c < 3; ++c) {
        if (std::abs(a[c] - b[c]) > kChannelTolerance) return false;
    }
    return true;
}

// Drivers place edges by different rasterisation rules, so an edge may land one pixel over: a
// pixel matches when the expected picture has a close colour at that place or one pixel away.
bool matchesNearby(const Image& frame, const Image& expected, int x, int y) {
    const std::uint8_t* actual = &frame.pixels[(static_cast<std::size_t>(y) * frame.width + x) * 4];
    for (int dy = -kShiftTolerance; dy <= kShiftTolerance; ++dy) {
        for (int dx = -kShiftTolerance; dx <= kShiftTolerance; ++dx) {
            const int ex = x + dx, ey = y + dy;
            // Places outside the picture are skipped, so a corner pixel has four candidates
            // instead of nine.
            if (ex < 0 || ey < 0 || ex >= expected.width || ey >= expected.height) continue;
            if (close(actual, &expected.pixels[(static_cast<std::size_t>(ey) * expected.width + ex) * 4]))
                return true;
        }
    }
    return false;
}

}  // namespace

GoldenResult compareWithGolden(const std::string& name, const Image& frame) {
    const std::string golden = std::string(KE_TEST_DIR) + "/golden/" + name + ".png";
    if (const char* update = std::getenv("KE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        // Writing an expectation proves nothing about the frame, so it never counts as a pass.
        return {false, (frame.savePng(golden) ? "wrote " : "could not write ") + golden};
    }
    const Image expected = Image::decode(readFile(golden), golden);
    if (expected.empty()) return {false, golden + " is missing; run scripts/update-golden to create it"};
    if (expected.width != frame.width || expected.height != frame.height) {
        return {false, "size " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                           " differs from " + std::to_string(expected.width) + "x" +
                           std::to_string(expected.height)};
    }
    std::size_t different = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (!matchesNearby(frame, expected, x, y)) ++different;
        }
    }
    // Four bytes make a pixel. A 540 x 960 frame has 518400 of them, so 1036 may differ and 1037
    // fail.
    const double fraction = static_cast<double>(different) / (frame.pixels.size() / 4);
    if (fraction <= kMaxDifferentFraction) return {true, ""};
    const std::string actual = std::filesystem::current_path().string() + "/" + name + ".actual.png";
    frame.savePng(actual);
    return {false, std::to_string(different) + " pixels differ from " + golden + "; this frame: " + actual};
}

}  // namespace ke::test
