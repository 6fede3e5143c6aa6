#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace ke {

// Pixels as 0xAARRGGBB words, top row first: the layout of SDL's software render targets, so a
// target is read back and written again without converting.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // Every pixel's alpha is 255.
    bool opaque = false;
    // Where each row is not clear, for a texture: row y's runs of columns [first, end) are
    // runs[rowRuns[y]] up to runs[rowRuns[y + 1]], left to right; clear gaps of a few columns are left
    // inside a run. A solid run's texels are all opaque (and at least eight long): drawn as they are in
    // the Alpha mode they are copied. Empty when nobody worked them out, and then no texel is skipped.
    struct Run {
        std::int32_t first, end;
        bool solid;
    };
    std::vector<std::uint32_t> rowRuns;
    std::vector<Run> runs;
};

// Fills textured, coloured triangles into a pixel buffer with the blending of SDL's software
// renderer (straight alpha; premultiplied images are blended as straight alpha there too) and
// nearest texels like its triangle filler, but a row span at a time and with no scratch surface per
// triangle, which is where SDL's own triangle filler spends its time. Triangles that share an edge
// cover each pixel along it once: pixel centres on an edge belong to the triangle on its right.
class SoftwareRasterizer {
  public:
    // Batches of many pixels are filled in bands (interleaved stripes of rows), one per usable core up
    // to sixteen, on threads kept for it (BandWorkers). vertices in target pixels, y down; texture
    // nullptr for plain colour.
    static void drawTriangles(PixelBuffer& target, const PixelBuffer* texture, BlendMode blend,
                              const std::vector<RenderVertex>& vertices, const std::vector<int>& indices);

    // 0xAARRGGBB words from r, g, b, a bytes, with the runs of texels that are not clear.
    static void fromRgba(const std::uint8_t* rgba, int width, int height, PixelBuffer& out);

  private:
    static void fillBand(PixelBuffer& target, const PixelBuffer* texture, BlendMode blend,
                         const std::vector<RenderVertex>& vertices, const std::vector<int>& indices, int band,
                         int bands);
};

}  // namespace ke
