#pragma once

#include <cstdint>

namespace ke {

// A texture as the renderer knows it; 0 is "no texture" (plain coloured geometry).
using TextureId = std::uint32_t;

// How a draw combines with what is already in the target. These are the combinations the nodes
// need; every backend maps them onto what its device can do.
enum class BlendMode : std::uint8_t {
    Alpha,          // straight alpha: src * a + dst * (1 - a)
    Premultiplied,  // src + dst * (1 - a), for images whose colour is already multiplied by alpha
    Additive,       // src * a + dst, glowing particles
    Multiply,       // src * dst
    Opaque,         // src replaces dst
};

// One vertex in design points with y up (the node space of the scene), texture coordinates
// normalised to 0..1, colour multiplying the texture.
struct RenderVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

}  // namespace ke
