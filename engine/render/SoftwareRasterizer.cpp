#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/HugePages.h"
#include "engine/render/BandWorkers.h"

namespace ke {

namespace {

// Below this many pixels of triangles a batch is not worth a thread per band.
constexpr float kPixelsPerBand = 20000;

// A band takes every so many stripes of this many rows, so that a crowd of small triangles in one
// part of the target (a particle system) is shared by all bands.
constexpr int kStripeRows = 8;

// Clear gaps narrower than this stay inside a run: skipping them costs more than blending them.
constexpr int kShortestGap = 4;
// Solid stretches shorter than this are blended with the texels around them.
constexpr int kShortestSolid = 8;

struct Point {
    float x, y;
};

// An attribute as a plane over the triangle: value = dx * x + dy * y + at0 (at the origin).
struct Plane {
    float dx = 0, dy = 0, at0 = 0;
    float at(float x, float y) const { return dx * x + dy * y + at0; }
};

Plane planeThrough(const Point p[3], float a, float b, float c, float inverseArea) {
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
    const float e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
    Plane plane;
    plane.dx = ((b - a) * e2y - (c - a) * e1y) * inverseArea;
    plane.dy = ((c - a) * e1x - (b - a) * e2x) * inverseArea;
    plane.at0 = a - plane.dx * p[0].x - plane.dy * p[0].y;
    return plane;
}

// Where the edge between a and b crosses the row at height y. Always computed from the same end,
// so two triangles sharing the edge agree on it to the last bit.
float crossing(Point a, Point b, float y) {
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
    return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

// Two pixels as eight 16-bit lanes, blue, green, red and alpha each (the byte order of 0xAARRGGBB in
// memory). A lane holds the product of two channels, so a pair blends in one pass of vector
// instructions (SSE2 on any x86-64, NEON on ARM) with no branch on the texel.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using PairBytes = std::uint8_t __attribute__((vector_size(8)));

constexpr Lanes kColourLanes = {0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};
constexpr Lanes kAlphaLanes = ~kColourLanes;

inline Lanes widen(std::uint64_t pair) {
    PairBytes bytes;
    std::memcpy(&bytes, &pair, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

inline Lanes widen(std::uint32_t first, std::uint32_t second) {
    return widen(first | std::uint64_t{second} << 32);
}

inline std::uint64_t narrow(Lanes lanes) {
    const PairBytes bytes = __builtin_convertvector(lanes, PairBytes);
    std::uint64_t pair;
    std::memcpy(&pair, &bytes, sizeof pair);
    return pair;
}

// floor(v / 255), exact up to 255 * 255 + 255.
inline Lanes div255(Lanes v) {
    return (v + 1 + (v >> 8)) >> 8;
}

inline Lanes alphaOf(Lanes pixels) {
    return __builtin_shufflevector(pixels, pixels, 3, 3, 3, 3, 7, 7, 7, 7);
}

// A fully transparent source leaves the target exactly as it was in the Alpha and Additive modes, so
// the spans blend every texel rather than branch on the clear ones.
template <BlendMode blend>
inline Lanes blendLanes(Lanes dst, Lanes src) {
    if constexpr (blend == BlendMode::Alpha) {
        // The alpha lane weighs the source by 255, so it comes out as src.a + dst.a * (1 - src.a).
        const Lanes alpha = alphaOf(src);
        const Lanes weight = (alpha & kColourLanes) | (kAlphaLanes & 255);
        return div255(src * weight + dst * (255 - alpha));
    } else if constexpr (blend == BlendMode::Additive) {
        const Lanes sum = dst + div255(src * (alphaOf(src) & kColourLanes));
        return sum > 255 ? Lanes{} + 255 : sum;
    } else if constexpr (blend == BlendMode::Multiply) {
        return (div255(src * dst) & kColourLanes) | (dst & kAlphaLanes);
    } else {
        return src;
    }
}

// What a span's pixels are made of: plain colour, texels as they are, or texels times a tint.
enum class Texels { None, AsTheyAre, Tinted };

// White times a texel is the texel (div255 is exact), so an untinted picture skips the multiply.
template <Texels Source>
inline Lanes sourceOf(Lanes tints, Lanes texels) {
    if constexpr (Source == Texels::AsTheyAre)
        return texels;
    else if constexpr (Source == Texels::Tinted)
        return div255(texels * tints);
    else
        return tints;
}

template <BlendMode Blend, Texels Source>
inline void blendPair(std::uint32_t* dst, Lanes tints, std::uint32_t texel0, std::uint32_t texel1) {
    std::uint64_t pair;
    std::memcpy(&pair, dst, sizeof pair);
    pair = narrow(blendLanes<Blend>(widen(pair), sourceOf<Source>(tints, widen(texel0, texel1))));
    std::memcpy(dst, &pair, sizeof pair);
}

template <BlendMode Blend, Texels Source>
inline void blendOne(std::uint32_t* dst, Lanes tint, std::uint32_t texel) {
    *dst = static_cast<std::uint32_t>(
        narrow(blendLanes<Blend>(widen(*dst, 0), sourceOf<Source>(tint, widen(texel, 0)))));
}

struct Triangle {
    Point p[3];
    const RenderVertex* v[3];
};

class Filler {
  public:
    Filler(PixelBuffer& target, const PixelBuffer* texture, BlendMode blend, int band, int bands)
        : _target(target), _texture(texture), _blend(blend), _band(band), _bands(bands) {}

    void fill(const Triangle& t) {
        Point sorted[3] = {t.p[0], t.p[1], t.p[2]};
        std::sort(sorted, sorted + 3, [](const Point& a, const Point& b) { return a.y < b.y; });
        const int firstRow = std::max(0, static_cast<int>(std::ceil(sorted[0].y - 0.5f)));
        const int endRow = std::min(_target.height, static_cast<int>(std::ceil(sorted[2].y - 0.5f)));
        if (firstRow >= endRow) return;
        const float area =
            (t.p[1].x - t.p[0].x) * (t.p[2].y - t.p[0].y) - (t.p[2].x - t.p[0].x) * (t.p[1].y - t.p[0].y);
        if (area == 0 || !std::isfinite(area)) return;
        const float inverse = 1 / area;
        _uniform = sameColour(*t.v[0], *t.v[1]) && sameColour(*t.v[0], *t.v[2]);
        if (_texture) {
            _u = planeThrough(t.p, t.v[0]->u * _texture->width, t.v[1]->u * _texture->width,
                              t.v[2]->u * _texture->width, inverse);
            _v = planeThrough(t.p, t.v[0]->v * _texture->height, t.v[1]->v * _texture->height,
                              t.v[2]->v * _texture->height, inverse);
        }
        if (!_uniform) {
            _r = planeThrough(t.p, t.v[0]->r, t.v[1]->r, t.v[2]->r, inverse);
            _g = planeThrough(t.p, t.v[0]->g, t.v[1]->g, t.v[2]->g, inverse);
            _b = planeThrough(t.p, t.v[0]->b, t.v[1]->b, t.v[2]->b, inverse);
            _a = planeThrough(t.p, t.v[0]->a, t.v[1]->a, t.v[2]->a, inverse);
        }
        _tint = tintOf(*t.v[0]);
        forBandRows(firstRow, endRow, [&](int row) { fillRow(sorted, row); });
    }

    // A quad in drawQuad's corner order whose sides and texture run along the axes, in one colour:
    // a sprite that is not turned. Filled as one span a row, with no edges to cross; false for any
    // other quad.
    bool fillRectangle(const RenderVertex* const c[4]) {
        if (c[0]->y != c[1]->y || c[2]->y != c[3]->y || c[1]->x != c[2]->x || c[0]->x != c[3]->x)
            return false;
        if (c[0]->v != c[1]->v || c[2]->v != c[3]->v || c[1]->u != c[2]->u || c[0]->u != c[3]->u)
            return false;
        if (!sameColour(*c[0], *c[1]) || !sameColour(*c[0], *c[2]) || !sameColour(*c[0], *c[3])) return false;
        const float width = c[1]->x - c[0]->x, height = c[3]->y - c[0]->y;
        if (width == 0 || height == 0 || !std::isfinite(width) || !std::isfinite(height)) return true;
        if (_texture) {
            _u.dx = (c[1]->u - c[0]->u) * _texture->width / width;
            _u.dy = 0;
            _u.at0 = c[0]->u * _texture->width - _u.dx * c[0]->x;
            _v.dx = 0;
            _v.dy = (c[3]->v - c[0]->v) * _texture->height / height;
            _v.at0 = c[0]->v * _texture->height - _v.dy * c[0]->y;
        }
        _uniform = true;
        _tint = tintOf(*c[0]);
        const auto edge = [](float at) { return static_cast<int>(std::ceil(at - 0.5f)); };
        const int first = std::max(0, edge(std::min(c[0]->x, c[1]->x)));
        const int end = std::min(_target.width, edge(std::max(c[0]->x, c[1]->x)));
        const int firstRow = std::max(0, edge(std::min(c[0]->y, c[3]->y)));
        const int endRow = std::min(_target.height, edge(std::max(c[0]->y, c[3]->y)));
        if (first < end) forBandRows(firstRow, endRow, [&](int row) { span(row, first, end); });
        return true;
    }

  private:
    static std::uint32_t tintOf(const RenderVertex& v) {
        return std::uint32_t{v.a} << 24 | std::uint32_t{v.r} << 16 | std::uint32_t{v.g} << 8 | v.b;
    }

    // Only this band's stripes: the first one that ends after firstRow, then one every period.
    template <typename FillRow>
    void forBandRows(int firstRow, int endRow, const FillRow& fillRow) {
        const int period = kStripeRows * _bands;
        int stripe = firstRow - firstRow % period + _band * kStripeRows;
        if (stripe + kStripeRows <= firstRow) stripe += period;
        for (; stripe < endRow; stripe += period) {
            const int last = std::min(stripe + kStripeRows, endRow);
            for (int row = std::max(stripe, firstRow); row < last; ++row) fillRow(row);
        }
    }

    void fillRow(const Point sorted[3], int row) {
        const float y = row + 0.5f;
        const float across = crossing(sorted[0], sorted[2], y);
        const float shortSide =
            y < sorted[1].y ? crossing(sorted[0], sorted[1], y) : crossing(sorted[1], sorted[2], y);
        const float left = std::min(across, shortSide), right = std::max(across, shortSide);
        const int first = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int end = std::min(_target.width, static_cast<int>(std::ceil(right - 0.5f)));
        if (first < end) span(row, first, end);
    }

    static bool sameColour(const RenderVertex& a, const RenderVertex& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    static std::uint32_t channel(float value) {
        return static_cast<std::uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
    }

    void span(int row, int first, int end) {
        const bool textured = _texture != nullptr;
        switch (_blend) {
            case BlendMode::Opaque:
                return spanFor<BlendMode::Opaque>(textured, row, first, end);
            case BlendMode::Additive:
                return spanFor<BlendMode::Additive>(textured, row, first, end);
            case BlendMode::Multiply:
                return spanFor<BlendMode::Multiply>(textured, row, first, end);
            default:
                return spanFor<BlendMode::Alpha>(textured, row, first, end);
        }
    }

    template <BlendMode Blend>
    void spanFor(bool textured, int row, int first, int end) {
        if (textured) {
            if (!_uniform) return spanOf<Blend, Texels::Tinted, false>(row, first, end);
            _tint == 0xffffffff ? spanOf<Blend, Texels::AsTheyAre, true>(row, first, end)
                                : spanOf<Blend, Texels::Tinted, true>(row, first, end);
        } else {
            _uniform ? spanOf<Blend, Texels::None, true>(row, first, end)
                     : spanOf<Blend, Texels::None, false>(row, first, end);
        }
    }

    // Where a row's texels come from along the span, in 16.16 fixed point.
    struct TexelWalk {
        std::int32_t u = 0, v = 0, du = 0, dv = 0;
    };

    // One row of the triangle. A row across a picture that is not turned (v does not change along it)
    // blends only the runs of texels that are not clear: in the Alpha and Additive modes a clear
    // texel leaves the target as it was, so the pixels are the same, and a sprite's transparent
    // border and holes, about half of what a crowd covers, cost nothing.
    template <BlendMode Blend, Texels Source, bool Uniform>
    void spanOf(int row, int first, int end) {
        constexpr float kFixed = 65536.0f;
        const float x0 = first + 0.5f, y = row + 0.5f;
        TexelWalk walk;
        if constexpr (Source != Texels::None) {
            walk.u = toFixed(_u.at(x0, y) * kFixed), walk.v = toFixed(_v.at(x0, y) * kFixed);
            walk.du = toFixed(_u.dx * kFixed), walk.dv = toFixed(_v.dx * kFixed);
            constexpr bool kClearIsNothing = Blend == BlendMode::Alpha || Blend == BlendMode::Additive;
            if constexpr (Uniform) {
                if (walk.dv == 0 && walk.du != 0) {
                    if (kClearIsNothing && !_texture->rowRuns.empty())
                        return spanOverRuns<Blend, Source>(row, first, end, walk);
                    return alongTexelRow<Blend, Source>(row, first, end, walk);
                }
            }
        }
        pixels<Blend, Source, Uniform>(row, first, end, walk);
    }

    template <BlendMode Blend, Texels Source>
    void spanOverRuns(int row, int first, int end, const TexelWalk& walk) {
        const int width = _texture->width;
        const int ty = std::clamp(walk.v, 0, (_texture->height - 1) << 16 | 0xffff) >> 16;
        const PixelBuffer::Run* runs = _texture->runs.data() + _texture->rowRuns[ty];
        const PixelBuffer::Run* runsEnd = _texture->runs.data() + _texture->rowRuns[ty + 1];
        const std::int64_t count = end - first, u0 = walk.u, du = walk.du;
        const std::int64_t uLast = u0 + (count - 1) * du;
        const int lowest = texelColumn(std::min(u0, uLast)), highest = texelColumn(std::max(u0, uLast));
        // The first run that ends after the lowest column the span reads.
        runs = std::upper_bound(runs, runsEnd, lowest,
                                [](int column, const PixelBuffer::Run& run) { return column < run.end; });
        // How many of the span's first pixels read a column below `column` (u rising) or at or above
        // it (u falling); u steps by exactly du, so this agrees with the walk to the last bit.
        const auto prefix = [&](std::int64_t column) -> std::int64_t {
            const std::int64_t gap = (column << 16) - u0;
            if (du > 0) return gap <= 0 ? 0 : std::min(count, (gap + du - 1) / du);
            return gap > 0 ? 0 : std::min(count, -gap / -du + 1);
        };
        for (; runs != runsEnd && runs->first <= highest; ++runs) {
            std::int64_t from, to;
            if (du > 0) {
                from = runs->first == 0 ? 0 : prefix(runs->first);
                to = runs->end >= width ? count : prefix(runs->end);
            } else {
                from = runs->end >= width ? 0 : prefix(runs->end);
                to = runs->first == 0 ? count : prefix(runs->first);
            }
            if (from >= to) continue;
            TexelWalk part = walk;
            part.u = static_cast<std::int32_t>(u0 + from * du);
            const int partFirst = first + static_cast<int>(from), partEnd = first + static_cast<int>(to);
            // Solid texels drawn as they are replace what lies below.
            if (Blend == BlendMode::Alpha && Source == Texels::AsTheyAre && runs->solid) {
                alongTexelRow<BlendMode::Opaque, Source>(row, partFirst, partEnd, part);
            } else {
                alongTexelRow<Blend, Source>(row, partFirst, partEnd, part);
            }
        }
    }

    int texelColumn(std::int64_t u) const {
        return static_cast<int>(
            std::clamp<std::int64_t>(u, 0, std::int64_t{_texture->width - 1} << 16 | 0xffff) >> 16);
    }

    // Pixels [first, end) of a row, two at a time; the blend, texturing and colour interpolation are
    // fixed per call so the loop over pixels carries no decisions.
    template <BlendMode Blend, Texels Source, bool Uniform>
    void pixels(int row, int first, int end, TexelWalk walk) {
        std::uint32_t* dst = _target.pixels.data() + static_cast<std::size_t>(row) * _target.width;
        std::int32_t maxU = 0, maxV = 0;
        const std::uint32_t* texels = nullptr;
        int pitch = 0;
        if constexpr (Source != Texels::None) {
            maxU = (_texture->width - 1) << 16 | 0xffff;
            maxV = (_texture->height - 1) << 16 | 0xffff;
            texels = _texture->pixels.data();
            pitch = _texture->width;
        }
        float r = 0, g = 0, b = 0, a = 0;
        if constexpr (!Uniform) {
            const float x0 = first + 0.5f, y = row + 0.5f;
            r = _r.at(x0, y), g = _g.at(x0, y), b = _b.at(x0, y), a = _a.at(x0, y);
        }
        const auto nextTint = [&]() __attribute__((always_inline))->std::uint32_t {
            if constexpr (Uniform) {
                return _tint;
            } else {
                const std::uint32_t tint = channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
                r += _r.dx, g += _g.dx, b += _b.dx, a += _a.dx;
                return tint;
            }
        };
        const auto nextTexel = [&]() __attribute__((always_inline))->std::uint32_t {
            if constexpr (Source != Texels::None) {
                const std::int32_t tx = std::clamp(walk.u, 0, maxU) >> 16,
                                   ty = std::clamp(walk.v, 0, maxV) >> 16;
                walk.u += walk.du;
                walk.v += walk.dv;
                return texels[ty * pitch + tx];
            } else {
                return 0;
            }
        };
        int x = first;
        for (; x + 2 <= end; x += 2) {
            const std::uint32_t tint0 = nextTint(), texel0 = nextTexel();
            const std::uint32_t tint1 = nextTint(), texel1 = nextTexel();
            blendPair<Blend, Source>(dst + x, widen(tint0, tint1), texel0, texel1);
        }
        if (x < end) {
            const std::uint32_t tint = nextTint(), texel = nextTexel();
            blendOne<Blend, Source>(dst + x, widen(tint, 0), texel);
        }
    }

    // Pixels [first, end) of a row in one colour that reads one row of texels, every column it reads
    // inside the picture: no clamping and no row to work out per pixel.
    template <BlendMode Blend, Texels Source>
    void rowPixels(int row, int first, int end, const TexelWalk& walk) {
        std::uint32_t* dst = _target.pixels.data() + static_cast<std::size_t>(row) * _target.width;
        const int ty = std::clamp(walk.v, 0, (_texture->height - 1) << 16 | 0xffff) >> 16;
        const std::uint32_t* texels =
            _texture->pixels.data() + static_cast<std::size_t>(ty) * _texture->width;
        const Lanes tints = widen(_tint, _tint);
        std::int32_t u = walk.u;
        if constexpr (Blend == BlendMode::Opaque && Source == Texels::AsTheyAre) {
            for (int x = first; x < end; ++x, u += walk.du) dst[x] = texels[u >> 16];
            return;
        }
        int x = first;
        for (; x + 2 <= end; x += 2) {
            const std::uint32_t texel0 = texels[u >> 16];
            const std::uint32_t texel1 = texels[(u + walk.du) >> 16];
            u += 2 * walk.du;
            blendPair<Blend, Source>(dst + x, tints, texel0, texel1);
        }
        if (x < end) blendOne<Blend, Source>(dst + x, tints, texels[u >> 16]);
    }

    // A row in one colour along a row of texels: without clamps when every column it reads is inside.
    template <BlendMode Blend, Texels Source>
    void alongTexelRow(int row, int first, int end, const TexelWalk& walk) {
        const std::int64_t last = walk.u + std::int64_t{end - first - 1} * walk.du;
        const std::int64_t limit = std::int64_t{_texture->width} << 16;
        if (std::min<std::int64_t>(walk.u, last) >= 0 && std::max<std::int64_t>(walk.u, last) < limit) {
            rowPixels<Blend, Source>(row, first, end, walk);
        } else {
            pixels<Blend, Source, true>(row, first, end, walk);
        }
    }

    static std::int32_t toFixed(float value) {
        return static_cast<std::int32_t>(std::clamp(value, -2.0e9f, 2.0e9f));
    }

    PixelBuffer& _target;
    const PixelBuffer* _texture;
    BlendMode _blend;
    int _band, _bands;
    bool _uniform = true;
    std::uint32_t _tint = 0xffffffff;
    Plane _u, _v, _r, _g, _b, _a;
};

// Adds the run [first, end) of a row of r, g, b, a bytes, split into the stretches of solid texels
// long enough to be copied and the rest.
void addRun(const std::uint8_t* row, int first, int end, std::vector<PixelBuffer::Run>& runs) {
    const auto solid = [row](int x) { return row[x * 4 + 3] == 255; };
    int mixedFirst = first;
    for (int x = first; x < end;) {
        if (!solid(x)) {
            ++x;
            continue;
        }
        int solidEnd = x;
        while (solidEnd < end && solid(solidEnd)) ++solidEnd;
        if (solidEnd - x >= kShortestSolid) {
            if (mixedFirst < x) runs.push_back({mixedFirst, x, false});
            runs.push_back({x, solidEnd, true});
            mixedFirst = solidEnd;
        }
        x = solidEnd;
    }
    if (mixedFirst < end) runs.push_back({mixedFirst, end, false});
}

// Below this many texels a picture is converted on the calling thread alone.
constexpr int kTexelsPerBand = 256 * 1024;

// One band's rows of a picture being converted: its runs, where each row's runs end among them, and
// whether all its texels are opaque.
struct ConvertedRows {
    std::vector<PixelBuffer::Run> runs;
    std::vector<std::uint32_t> rowEnds;
    bool opaque = true;
};

// The runs of one row of r, g, b, a bytes that are not clear.
void findRuns(const std::uint8_t* row, int width, std::vector<PixelBuffer::Run>& runs) {
    // The run that is not clear so far, while the clear gap after it is still short.
    int runFirst = 0, runEnd = -1;
    for (int x = 0; x < width; ++x) {
        if (row[x * 4 + 3] == 0) continue;
        if (runEnd < 0 || x - runEnd >= kShortestGap) {
            if (runEnd >= 0) addRun(row, runFirst, runEnd, runs);
            runFirst = x;
        }
        runEnd = x + 1;
    }
    if (runEnd >= 0) addRun(row, runFirst, runEnd, runs);
}

// Rows [first, end) as 0xAARRGGBB words into pixels, with their runs. The words are made without a
// branch, so that the compiler turns the loop into vector shuffles.
void convertRows(const std::uint8_t* rgba, int width, int first, int end, std::uint32_t* pixels,
                 ConvertedRows& part) {
    std::uint8_t alphas = 255;
    for (int y = first; y < end; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        std::uint32_t* words = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + x * 4;
            words[x] =
                (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
            alphas &= p[3];
        }
        findRuns(row, width, part.runs);
        part.rowEnds.push_back(static_cast<std::uint32_t>(part.runs.size()));
    }
    part.opaque = alphas == 255;
}

bool untinted(const std::vector<RenderVertex>& vertices) {
    return std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) {
        return v.r == 255 && v.g == 255 && v.b == 255 && v.a == 255;
    });
}

// The area of the batch's triangles, overlaps counted again.
float coveredPixels(const std::vector<RenderVertex>& vertices, const std::vector<int>& indices) {
    float area = 0;
    const auto count = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const RenderVertex &p = vertices[a], &q = vertices[b], &r = vertices[c];
        area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return area;
}

}  // namespace

void SoftwareRasterizer::drawTriangles(PixelBuffer& target, const PixelBuffer* texture, BlendMode blend,
                                       const std::vector<RenderVertex>& vertices,
                                       const std::vector<int>& indices) {
    if (texture && (texture->width <= 0 || texture->height <= 0)) return;
    if (blend == BlendMode::Premultiplied) blend = BlendMode::Alpha;
    // An opaque picture drawn untinted replaces what lies below, which is cheaper than blending it and
    // gives the same pixels.
    if (blend == BlendMode::Alpha && texture && texture->opaque && untinted(vertices))
        blend = BlendMode::Opaque;
    // Bands are independent (each sees every triangle in order, on rows of its own), so they fill side by
    // side.
    BandWorkers& workers = BandWorkers::shared();
    const int bands = coveredPixels(vertices, indices) >= kPixelsPerBand * 2 ? workers.bands() : 1;
    workers.run(bands, [&](int band) { fillBand(target, texture, blend, vertices, indices, band, bands); });
}

void SoftwareRasterizer::fillBand(PixelBuffer& target, const PixelBuffer* texture, BlendMode blend,
                                  const std::vector<RenderVertex>& vertices, const std::vector<int>& indices,
                                  int band, int bands) {
    Filler filler(target, texture, blend, band, bands);
    const auto count = static_cast<int>(vertices.size());
    const auto valid = [count](int index) { return index >= 0 && index < count; };
    for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
        // Two triangles that make a quad as drawQuad lays them out: corners a b c, a c d.
        if (i + 6 <= indices.size() && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2]) {
            const int corners[4] = {indices[i], indices[i + 1], indices[i + 2], indices[i + 5]};
            if (std::all_of(corners, corners + 4, valid)) {
                const RenderVertex* quad[4];
                for (int k = 0; k < 4; ++k) quad[k] = &vertices[static_cast<std::size_t>(corners[k])];
                if (filler.fillRectangle(quad)) {
                    i += 3;
                    continue;
                }
            }
        }
        if (!std::all_of(indices.begin() + static_cast<std::ptrdiff_t>(i),
                         indices.begin() + static_cast<std::ptrdiff_t>(i) + 3, valid))
            continue;
        Triangle triangle;
        for (int k = 0; k < 3; ++k) {
            triangle.v[k] = &vertices[static_cast<std::size_t>(indices[i + k])];
            triangle.p[k] = {triangle.v[k]->x, triangle.v[k]->y};
        }
        filler.fill(triangle);
    }
}

void SoftwareRasterizer::fromRgba(const std::uint8_t* rgba, int width, int height, PixelBuffer& out) {
    out.width = width;
    out.height = height;
    const std::size_t texels = static_cast<std::size_t>(width) * height;
    reserveInHugePages(out.pixels, texels);
    out.pixels.resize(texels);
    // A battle's page is millions of texels, converted in the frame that first draws it: the bands
    // share the rows, each with its own runs, joined in row order afterwards.
    BandWorkers& workers = BandWorkers::shared();
    const int bands = std::min(workers.bands(), std::max(1, width * height / kTexelsPerBand));
    std::vector<ConvertedRows> parts(static_cast<std::size_t>(bands));
    workers.run(bands, [&](int band) {
        convertRows(rgba, width, height * band / bands, height * (band + 1) / bands, out.pixels.data(),
                    parts[static_cast<std::size_t>(band)]);
    });
    out.opaque = true;
    out.rowRuns.assign(1, 0);
    out.runs.clear();
    for (const ConvertedRows& part : parts) {
        out.opaque = out.opaque && part.opaque;
        const auto offset = static_cast<std::uint32_t>(out.runs.size());
        for (std::uint32_t end : part.rowEnds) out.rowRuns.push_back(offset + end);
        out.runs.insert(out.runs.end(), part.runs.begin(), part.runs.end());
    }
}

}  // namespace ke
