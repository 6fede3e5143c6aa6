#pragma once

#include "engine/render/RenderTypes.h"

namespace ke {

// A source/destination factor pair in the numbering the particle and texture-packer tools write
// (the OpenGL constants), so data files can name blend functions the way artists export them.
struct BlendFunc {
    unsigned src = 0x0302;  // GL_SRC_ALPHA
    unsigned dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA

    static constexpr unsigned kZero = 0;
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSrcColor = 0x0300;
    static constexpr unsigned kOneMinusSrcColor = 0x0301;
    static constexpr unsigned kSrcAlpha = 0x0302;
    static constexpr unsigned kOneMinusSrcAlpha = 0x0303;
    static constexpr unsigned kDstAlpha = 0x0304;
    static constexpr unsigned kOneMinusDstAlpha = 0x0305;
    static constexpr unsigned kDstColor = 0x0306;
    static constexpr unsigned kOneMinusDstColor = 0x0307;

    static BlendFunc alphaBlend() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
    static BlendFunc premultiplied() { return {kOne, kOneMinusSrcAlpha}; }
    static BlendFunc additive() { return {kSrcAlpha, kOne}; }

    // The nearest of the renderer's blend modes; unusual pairs fall back to straight alpha.
    BlendMode toBlendMode() const;

    bool operator==(const BlendFunc&) const = default;
};

}  // namespace ke
