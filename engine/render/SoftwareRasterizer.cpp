#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace ke {

namespace {

// Below this many indices a batch is not worth a thread per band.
constexpr std::size_t kIndicesPerBand = 600;

// A band takes every so many stripes of this many rows, so that a crowd of small triangles in one
// part of the target (a particle system) is shared by all bands.
constexpr int kStripeRows = 8;

// The cores this process may run on (fewer than the machine's under a CPU set or taskset).
int usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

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

inline std::uint32_t div255(std::uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

struct Colour {
    std::uint32_t r, g, b, a;
};

template <BlendMode blend>
inline void blendPixel(std::uint32_t& dst, Colour s) {
    if constexpr (blend == BlendMode::Alpha) {
        // Red and blue side by side in one word: every lane stays below 2^16, so the sums and the
        // division by 255 cannot carry into the next lane.
        const std::uint32_t keep = 255 - s.a;
        std::uint32_t redBlue = ((s.r << 16) | s.b) * s.a + (dst & 0xff00ff) * keep;
        std::uint32_t green = s.g * s.a + ((dst >> 8) & 0xff) * keep;
        redBlue = ((redBlue + 0x10001 + ((redBlue >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
        green = div255(green);
        const std::uint32_t alpha = s.a + div255((dst >> 24) * keep);
        dst = (alpha << 24) | redBlue | (green << 8);
        return;
    }
    const std::uint32_t dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff, da = dst >> 24;
    std::uint32_t r, g, b, a;
    if constexpr (blend == BlendMode::Opaque) {
        r = s.r, g = s.g, b = s.b, a = s.a;
    } else if constexpr (blend == BlendMode::Additive) {
        r = std::min(255u, dr + div255(s.r * s.a));
        g = std::min(255u, dg + div255(s.g * s.a));
        b = std::min(255u, db + div255(s.b * s.a));
        a = da;
    } else if constexpr (blend == BlendMode::Multiply) {
        r = div255(s.r * dr), g = div255(s.g * dg), b = div255(s.b * db), a = da;
    } else {
        const std::uint32_t keep = 255 - s.a;
        r = div255(s.r * s.a + dr * keep);
        g = div255(s.g * s.a + dg * keep);
        b = div255(s.b * s.a + db * keep);
        a = s.a + div255(da * keep);
    }
    dst = (a << 24) | (r << 16) | (g << 8) | b;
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
        _colour = {t.v[0]->r, t.v[0]->g, t.v[0]->b, t.v[0]->a};
        for (int row = firstRow; row < endRow; ++row) {
            if ((row / kStripeRows) % _bands != _band) continue;
            const float y = row + 0.5f;
            const float across = crossing(sorted[0], sorted[2], y);
            const float shortSide =
                y < sorted[1].y ? crossing(sorted[0], sorted[1], y) : crossing(sorted[1], sorted[2], y);
            const float left = std::min(across, shortSide), right = std::max(across, shortSide);
            const int first = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
            const int end = std::min(_target.width, static_cast<int>(std::ceil(right - 0.5f)));
            if (first < end) span(row, first, end);
        }
    }

  private:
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
            _uniform ? spanOf<Blend, true, true>(row, first, end)
                     : spanOf<Blend, true, false>(row, first, end);
        } else {
            _uniform ? spanOf<Blend, false, true>(row, first, end)
                     : spanOf<Blend, false, false>(row, first, end);
        }
    }

    // One row of the triangle; the blend, texturing and colour interpolation are fixed per call so
    // the loop over pixels carries no decisions but the transparent-texel skip.
    template <BlendMode Blend, bool Textured, bool Uniform>
    void spanOf(int row, int first, int end) {
        constexpr float kFixed = 65536.0f;
        std::uint32_t* dst = _target.pixels.data() + static_cast<std::size_t>(row) * _target.width;
        const float x0 = first + 0.5f, y = row + 0.5f;
        std::int32_t u = 0, v = 0, du = 0, dv = 0, maxU = 0, maxV = 0;
        const std::uint32_t* texels = nullptr;
        int pitch = 0;
        if constexpr (Textured) {
            u = toFixed(_u.at(x0, y) * kFixed), v = toFixed(_v.at(x0, y) * kFixed);
            du = toFixed(_u.dx * kFixed), dv = toFixed(_v.dx * kFixed);
            maxU = (_texture->width - 1) << 16 | 0xffff;
            maxV = (_texture->height - 1) << 16 | 0xffff;
            texels = _texture->pixels.data();
            pitch = _texture->width;
        }
        float r = 0, g = 0, b = 0, a = 0;
        if constexpr (!Uniform) r = _r.at(x0, y), g = _g.at(x0, y), b = _b.at(x0, y), a = _a.at(x0, y);
        Colour tint = _colour;
        for (int x = first; x < end; ++x) {
            if constexpr (!Uniform) {
                tint = {channel(r), channel(g), channel(b), channel(a)};
                r += _r.dx, g += _g.dx, b += _b.dx, a += _a.dx;
            }
            Colour source = tint;
            if constexpr (Textured) {
                const std::int32_t tx = std::clamp(u, 0, maxU) >> 16, ty = std::clamp(v, 0, maxV) >> 16;
                u += du;
                v += dv;
                const std::uint32_t texel = texels[ty * pitch + tx];
                if constexpr (Blend == BlendMode::Alpha || Blend == BlendMode::Additive) {
                    if ((texel >> 24) == 0) continue;
                }
                source = {div255(((texel >> 16) & 0xff) * tint.r), div255(((texel >> 8) & 0xff) * tint.g),
                          div255((texel & 0xff) * tint.b), div255((texel >> 24) * tint.a)};
            }
            if constexpr (Blend == BlendMode::Alpha || Blend == BlendMode::Additive) {
                if (source.a == 0) continue;
            }
            blendPixel<Blend>(dst[x], source);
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
    Colour _colour{255, 255, 255, 255};
    Plane _u, _v, _r, _g, _b, _a;
};

}  // namespace

void SoftwareRasterizer::drawTriangles(PixelBuffer& target, const PixelBuffer* texture, BlendMode blend,
                                       const std::vector<RenderVertex>& vertices,
                                       const std::vector<int>& indices) {
    if (texture && (texture->width <= 0 || texture->height <= 0)) return;
    if (blend == BlendMode::Premultiplied) blend = BlendMode::Alpha;
    // Bands are independent (each sees every triangle in order, on rows of its own), so they fill side by
    // side.
    static const int kBands = std::clamp(usableCores(), 1, 16);
    const int bands = indices.size() >= kIndicesPerBand * 2 ? kBands : 1;
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band) {
        helpers.emplace_back([&, band] { fillBand(target, texture, blend, vertices, indices, band, bands); });
    }
    fillBand(target, texture, blend, vertices, indices, 0, bands);
    for (std::thread& helper : helpers) helper.join();
}

void SoftwareRasterizer::fillBand(PixelBuffer& target, const PixelBuffer* texture, BlendMode blend,
                                  const std::vector<RenderVertex>& vertices, const std::vector<int>& indices,
                                  int band, int bands) {
    Filler filler(target, texture, blend, band, bands);
    const auto count = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
        Triangle triangle;
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const int index = indices[i + k];
            if (index < 0 || index >= count) {
                valid = false;
                break;
            }
            triangle.v[k] = &vertices[static_cast<std::size_t>(index)];
            triangle.p[k] = {triangle.v[k]->x, triangle.v[k]->y};
        }
        if (valid) filler.fill(triangle);
    }
}

void SoftwareRasterizer::fromRgba(const std::uint8_t* rgba, int width, int height, PixelBuffer& out) {
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint8_t* p = rgba + i * 4;
        out.pixels[i] =
            (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
}

}  // namespace ke
