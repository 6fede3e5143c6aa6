#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ke {

// A decoded picture in straight-alpha RGBA, top row first. Decoding needs no video device, so
// content sizes are right even when nothing is drawn.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }

    // PNG or JPEG of at most ImageHeader::MAX_PIXELS; an empty image (and a logged reason) otherwise.
    static Image decode(const std::vector<std::uint8_t>& fileBytes, const std::string& nameForErrors);
    bool savePng(const std::string& path) const;
};

}  // namespace ke
