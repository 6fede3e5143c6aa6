#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ke {

// What a picture file says about itself before it is decoded: its format, if it is one the game
// ships (PNG or JPEG), and the size it claims, so that nothing is allocated for a size that is
// absurd or empty.
struct ImageHeader {
    enum class Format { Png, Jpeg };
    // Far above any picture of ours (the largest is 540 x 1392), far below what would exhaust memory.
    static constexpr long long MAX_PIXELS = 4096LL * 4096;
    static constexpr int MAX_SIDE = 8192;

    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // nullopt for any other format, for a PNG or JPEG whose header is cut short, and for a PNG whose
    // chunks run past the end of the file.
    static std::optional<ImageHeader> read(const std::vector<std::uint8_t>& bytes);
    bool hasAllowedSize() const;
};

}  // namespace ke
