#include "engine/render/ImageHeader.h"

#include <algorithm>
#include <cstring>

namespace ke {

namespace {

const std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Every chunk lies inside the file, up to the closing IEND. SDL_image does not tell libpng when the
// file ends, so a chunk claiming more than the file holds would be read on and on from nothing.
bool pngChunksFit(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = sizeof PNG_SIGNATURE;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = bigEndian(bytes, at, 4);
        if (length > bytes.size() - at - 12) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

std::optional<ImageHeader> readPng(const std::vector<std::uint8_t>& bytes) {
    // The signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    if (!pngChunksFit(bytes)) return std::nullopt;
    const std::uint32_t width = bigEndian(bytes, 16, 4);
    const std::uint32_t height = bigEndian(bytes, 20, 4);
    // Anything past the limit is refused anyway; kept just past it so that it fits an int.
    const auto side = [](std::uint32_t n) {
        return static_cast<int>(std::min<std::uint32_t>(n, ImageHeader::MAX_SIDE + 1));
    };
    return ImageHeader{ImageHeader::Format::Png, side(width), side(height)};
}

bool isFrameMarker(std::uint8_t marker) {
    // SOF0 to SOF15, apart from DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the segments up to the first frame header, which holds the size.
std::optional<ImageHeader> readJpeg(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;
        const std::size_t length = bigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        if (isFrameMarker(marker)) {
            if (at + 9 > bytes.size()) return std::nullopt;
            return ImageHeader{ImageHeader::Format::Jpeg, static_cast<int>(bigEndian(bytes, at + 7, 2)),
                               static_cast<int>(bigEndian(bytes, at + 5, 2))};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageHeader::read(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= sizeof PNG_SIGNATURE &&
        std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0)
        return readPng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return readJpeg(bytes);
    return std::nullopt;
}

bool ImageHeader::hasAllowedSize() const {
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE &&
           static_cast<long long>(width) * height <= MAX_PIXELS;
}

}  // namespace ke
