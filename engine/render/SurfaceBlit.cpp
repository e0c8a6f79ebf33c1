#include "engine/render/SurfaceBlit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/render/Image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__GNUC__)
#define TY_INLINE inline __attribute__((always_inline))
#else
#define TY_INLINE inline
#endif

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "image bytes are read as 32-bit words");

constexpr uint32_t kLanes = 0x00ff00ffu;

// An image pixel (bytes r, g, b, a) as 0xAARRGGBB.
TY_INLINE uint32_t ToArgb(uint32_t abgr) {
    return (abgr & 0xff00ff00u) | ((abgr & 0xffu) << 16) | ((abgr >> 16) & 0xffu);
}

// Two 8-bit lanes (bits 0-7 and 16-23) of a and b mixed by w/256.
TY_INLINE uint32_t MixLanes(uint32_t a, uint32_t b, uint32_t w) {
    return ((a * (256 - w) + b * w) >> 8) & kLanes;
}

// Bilinear mix of four pixels, weights in 1/256: per channel, rows mixed along x first, then the
// two results along y, each step floor((a (256 - w) + b w) / 256).
TY_INLINE uint32_t Bilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t wx,
                            uint32_t wy) {
    const uint32_t rbTop = MixLanes(p00 & kLanes, p01 & kLanes, wx);
    const uint32_t rbBottom = MixLanes(p10 & kLanes, p11 & kLanes, wx);
    const uint32_t agTop = MixLanes((p00 >> 8) & kLanes, (p01 >> 8) & kLanes, wx);
    const uint32_t agBottom = MixLanes((p10 >> 8) & kLanes, (p11 >> 8) & kLanes, wx);
    return MixLanes(rbTop, rbBottom, wy) | (MixLanes(agTop, agBottom, wy) << 8);
}

#if defined(__SSE2__)
// The same mix for two neighbouring pixels of two rows, read straight from the image; the result
// already as 0xAARRGGBB. *alphaAll is the AND of the four alphas, *alphaAny their OR.
TY_INLINE uint32_t BilinearPair(const uint8_t* top, const uint8_t* bottom, uint32_t wx, uint32_t wy,
                                uint32_t* alphaAny, uint32_t* alphaAll) {
    const __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom));
    const __m128i any = _mm_or_si128(t, b), all = _mm_and_si128(t, b);
    const uint64_t anyBits = uint64_t(_mm_cvtsi128_si64(any)), allBits = uint64_t(_mm_cvtsi128_si64(all));
    *alphaAny = uint32_t((anyBits >> 24) | (anyBits >> 56)) & 0xffu;
    *alphaAll = uint32_t((allBits >> 24) & (allBits >> 56)) & 0xffu;
    if (*alphaAny == 0) return 0;
    const __m128i zero = _mm_setzero_si128();
    const short a = short(256 - wx), w = short(wx);
    const __m128i wxv = _mm_set_epi16(w, w, w, w, a, a, a, a);
    __m128i tt = _mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), wxv);
    __m128i bb = _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wxv);
    tt = _mm_srli_epi16(_mm_add_epi16(tt, _mm_srli_si128(tt, 8)), 8);
    bb = _mm_srli_epi16(_mm_add_epi16(bb, _mm_srli_si128(bb, 8)), 8);
    __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(tt, _mm_set1_epi16(short(256 - wy))),
                                             _mm_mullo_epi16(bb, _mm_set1_epi16(short(wy)))),
                               8);
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2));  // r g b a -> b g r a: 0xAARRGGBB
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}
#endif

TY_INLINE uint32_t Over(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    const uint32_t rest = 255 - a;
    // Each lane: floor(s * a / 256) + floor(d * (255 - a) / 256); the source's alpha lane counts as 255.
    const uint32_t srcAg = ((src >> 8) & 0xffu) | 0x00ff0000u;
    const uint32_t rb = (((src & kLanes) * a >> 8) & kLanes) + (((dst & kLanes) * rest >> 8) & kLanes);
    const uint32_t ag = ((srcAg * a >> 8) & kLanes) + ((((dst >> 8) & kLanes) * rest >> 8) & kLanes);
    return rb | (ag << 8);
}

// std::ceil for the range that matters here, without a library call; far values only need to stay
// far (the clip bounds them).
TY_INLINE double Ceil(double v) {
    if (!(v > -1e9 && v < 1e9)) return v;
    const double t = double(int64_t(v));
    return t < v ? t + 1 : t;
}

TY_INLINE int64_t Floor(double v) {
    const int64_t t = int64_t(v);
    return double(t) > v ? t - 1 : t;
}

// One axis of the target-to-image map along a row: image = slope * (x + 0.5) + base.
struct Axis {
    double slope = 0, inverse = 0;
    explicit Axis(double s) : slope(s), inverse(std::fabs(s) < 1e-12 ? 0 : 1 / s) {}
    // Narrows [lo, hi) to the pixels x whose centre maps into [min, max).
    void Limit(double base, double min, double max, double& lo, double& hi) const {
        if (inverse == 0) {
            if (base < min || base >= max) hi = lo;
            return;
        }
        double a = (min - base) * inverse, b = (max - base) * inverse;
        if (inverse < 0) std::swap(a, b);
        lo = std::max(lo, Ceil(a - 0.5));
        hi = std::min(hi, Ceil(b - 0.5));
    }
};

// One target row: pixels [x0, x1), image position (fx, fy) at x0 in 1/65536 pixel (sample points,
// half a pixel back for bilinear), stepping (dx, dy) per pixel. Between inner0 and inner1 every
// bilinear sample has its four pixels inside the source rectangle.
struct Row {
    uint32_t* out;
    int x0, x1;
    int inner0, inner1;
    int64_t fx, fy, dx, dy;
};

class Sampler {
public:
    Sampler(const Image& source, const TurnedCopy& copy)
        : bytes_(source.bytes().data()),
          stride_(size_t(source.width())),
          left_(copy.x),
          right_(copy.x + copy.width - 1),
          top_(copy.y),
          bottom_(copy.y + copy.height - 1) {}

    uint32_t At(int x, int y) const {
        uint32_t p;
        std::memcpy(&p, bytes_ + (size_t(y) * stride_ + size_t(x)) * 4, 4);
        return p;
    }
    // The pixel under (ix, iy), clamped into the rectangle.
    uint32_t Nearest(int ix, int iy) const {
        return At(std::clamp(ix, left_, right_), std::clamp(iy, top_, bottom_));
    }
    // Bilinear sample at (fx, fy) (1/65536 pixel); `inside` promises all four pixels lie in the
    // rectangle. Returns false for a sample clear all round.
    template <bool kInside>
    bool Linear(int64_t fx, int64_t fy, uint32_t& out) const {
        const int ix = int(fx >> 16), iy = int(fy >> 16);
        const uint32_t wx = uint32_t(fx >> 8) & 0xff, wy = uint32_t(fy >> 8) & 0xff;
        int x0 = ix, x1 = ix + 1, y0 = iy, y1 = iy + 1;
        if constexpr (!kInside) {
            x0 = std::clamp(x0, left_, right_);
            x1 = std::clamp(x1, left_, right_);
            y0 = std::clamp(y0, top_, bottom_);
            y1 = std::clamp(y1, top_, bottom_);
        }
        const uint32_t p00 = At(x0, y0), p01 = At(x1, y0), p10 = At(x0, y1), p11 = At(x1, y1);
        if (((p00 | p01 | p10 | p11) >> 24) == 0) return false;
        out = Bilinear(p00, p01, p10, p11, wx, wy);
        return true;
    }

    const uint8_t* Address(int x, int y) const { return bytes_ + (size_t(y) * stride_ + size_t(x)) * 4; }
    size_t strideBytes() const { return stride_ * 4; }

private:
    const uint8_t* bytes_;
    size_t stride_;
    int left_, right_, top_, bottom_;
};

// Blends an 0xAARRGGBB pixel over d.
template <bool kTinted>
TY_INLINE void Mix(uint32_t& d, uint32_t p, const TurnedCopy& copy) {
    if ((p >> 24) == 0) return;
    d = kTinted ? BlendTinted(p, d, copy.tint) : Over(p, d);
}

// Blends an image pixel (bytes r, g, b, a) over d.
template <bool kTinted>
TY_INLINE void Put(uint32_t& d, uint32_t p, const TurnedCopy& copy) {
    Mix<kTinted>(d, ToArgb(p), copy);
}

template <bool kBilinear, bool kTinted>
void DrawRow(const Row& row, const Sampler& sampler, const TurnedCopy& copy) {
    int64_t fx = row.fx, fy = row.fy;
    uint32_t p;
    if constexpr (!kBilinear) {
        for (int x = row.x0; x < row.x1; ++x, fx += row.dx, fy += row.dy)
            Put<kTinted>(row.out[x], sampler.Nearest(int(fx >> 16), int(fy >> 16)), copy);
        return;
    }
    int x = row.x0;
    for (; x < row.inner0; ++x, fx += row.dx, fy += row.dy)
        if (sampler.template Linear<false>(fx, fy, p)) Put<kTinted>(row.out[x], p, copy);
#if defined(__SSE2__)
    const size_t stride = sampler.strideBytes();
    for (; x < row.inner1; ++x, fx += row.dx, fy += row.dy) {
        const uint8_t* top = sampler.Address(int(fx >> 16), int(fy >> 16));
        uint32_t any, all;
        p = BilinearPair(top, top + stride, uint32_t(fx >> 8) & 0xff, uint32_t(fy >> 8) & 0xff, &any, &all);
        if (any == 0) continue;
        if (!kTinted && all == 255)
            row.out[x] = p;
        else
            Mix<kTinted>(row.out[x], p, copy);
    }
#else
    for (; x < row.inner1; ++x, fx += row.dx, fy += row.dy)
        if (sampler.template Linear<true>(fx, fy, p)) Put<kTinted>(row.out[x], p, copy);
#endif
    for (; x < row.x1; ++x, fx += row.dx, fy += row.dy)
        if (sampler.template Linear<false>(fx, fy, p)) Put<kTinted>(row.out[x], p, copy);
}

// The samples step linearly, so the inner span is safe when its two ends are: ends that rounding
// put outside move in, and a span that stays unsafe is left to the clamped path.
TY_INLINE void KeepInside(Row& row, const TurnedCopy& copy) {
    auto inside = [&](int x) {
        const int64_t k = x - row.x0;
        const int64_t ix = (row.fx + row.dx * k) >> 16, iy = (row.fy + row.dy * k) >> 16;
        return ix >= copy.x && ix + 1 < copy.x + copy.width && iy >= copy.y && iy + 1 < copy.y + copy.height;
    };
    for (int tries = 0; tries < 2 && row.inner0 < row.inner1 && !inside(row.inner0); ++tries) ++row.inner0;
    for (int tries = 0; tries < 2 && row.inner0 < row.inner1 && !inside(row.inner1 - 1); ++tries)
        --row.inner1;
    if (row.inner0 < row.inner1 && (!inside(row.inner0) || !inside(row.inner1 - 1))) row.inner1 = row.inner0;
}

template <bool kBilinear, bool kTinted>
void DrawRows(const PixelTarget& target, const Image& source, const TurnedCopy& copy, const double (&m)[6],
              int yBegin, int yEnd) {
    const double half = kBilinear ? 0.5 : 0.0;
    constexpr double kOne = 65536.0;
    const Sampler sampler(source, copy);
    const Axis alongX(m[0]), alongY(m[3]);
    const int64_t dx = int64_t(std::llround(m[0] * kOne)), dy = int64_t(std::llround(m[3] * kOne));
    for (int y = yBegin; y < yEnd; ++y) {
        const double yc = y + 0.5;
        // Image position at the centre of pixel x: (m0 (x + 0.5) + bx, m3 (x + 0.5) + by).
        const double bx = m[1] * yc + m[2], by = m[4] * yc + m[5];
        double lo = target.clipX0, hi = target.clipX1;
        alongX.Limit(bx, copy.x, copy.x + copy.width, lo, hi);
        alongY.Limit(by, copy.y, copy.y + copy.height, lo, hi);
        if (hi <= lo) continue;
        Row row;
        row.out = target.pixels + size_t(y) * size_t(target.pitch);
        row.x0 = int(lo);
        row.x1 = int(hi);
        const double xc = row.x0 + 0.5;
        row.fx = Floor((m[0] * xc + bx - half) * kOne);
        row.fy = Floor((m[3] * xc + by - half) * kOne);
        row.dx = dx;
        row.dy = dy;
        row.inner0 = row.inner1 = row.x0;
        if (kBilinear) {
            // Samples whose four pixels are inside, one pixel in from each end against rounding.
            double in0 = lo, in1 = hi;
            alongX.Limit(bx - half, copy.x, copy.x + copy.width - 1, in0, in1);
            alongY.Limit(by - half, copy.y, copy.y + copy.height - 1, in0, in1);
            row.inner0 = std::min(row.x1, int(in0) + 1);
            row.inner1 = std::max(row.inner0, int(in1) - 1);
            KeepInside(row, copy);
        }
        DrawRow<kBilinear, kTinted>(row, sampler, copy);
    }
}

}  // namespace

uint32_t BlendOver(uint32_t src, uint32_t dst) {
    return Over(src, dst);
}

void BlendOverRow(const uint32_t* src, uint32_t* dst, int count) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, two per register in 16-bit lanes, with Over's arithmetic exactly.
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i all = _mm_set1_epi16(255);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<__m128i*>(dst + i));
        const __m128i a32 = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a32, zero);
        const __m128i opaque = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        // Each pixel's alpha in all four of its lanes.
        __m128i a = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a, a), aHi = _mm_unpackhi_epi32(a, a);
        auto half = [&](__m128i s16, __m128i d16, __m128i alpha) {
            s16 = _mm_or_si128(s16, alphaLane);  // the source's alpha lane counts as 255
            const __m128i keep = _mm_sub_epi16(all, alpha);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, alpha), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(d16, keep), 8));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo);
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi);
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < count; ++i) dst[i] = Over(src[i], dst[i]);
}

uint32_t BlendTinted(uint32_t src, uint32_t dst, const uint8_t (&tint)[4]) {
    uint32_t sa = (src >> 24) * tint[3] / 255;
    uint32_t sr = ((src >> 16) & 0xffu) * tint[0] / 255;
    uint32_t sg = ((src >> 8) & 0xffu) * tint[1] / 255;
    uint32_t sb = (src & 0xffu) * tint[2] / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const uint32_t rest = 255 - sa;
    const uint32_t dr = sr + rest * ((dst >> 16) & 0xffu) / 255;
    const uint32_t dg = sg + rest * ((dst >> 8) & 0xffu) / 255;
    const uint32_t db = sb + rest * (dst & 0xffu) / 255;
    const uint32_t da = sa + rest * (dst >> 24) / 255;
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

bool BlitTurned(const PixelTarget& target, const Image& source, const TurnedCopy& copy) {
    if (copy.width <= 0 || copy.height <= 0 || copy.x < 0 || copy.y < 0 ||
        copy.x + copy.width > source.width() || copy.y + copy.height > source.height())
        return false;
    // The target-to-image map: image = M (target - t0) + i0, M = I * T^-1 with T, I the corners'
    // steps on the target and in the image.
    const Vector2 t1 = copy.target[1] - copy.target[0], t2 = copy.target[2] - copy.target[0];
    const Vector2 i1 = copy.image[1] - copy.image[0], i2 = copy.image[2] - copy.image[0];
    const double det = double(t1.x) * t2.y - double(t1.y) * t2.x;
    if (std::fabs(det) < 1e-6) return false;
    const double inv00 = t2.y / det, inv01 = -t2.x / det, inv10 = -t1.y / det, inv11 = t1.x / det;
    double m[6];
    m[0] = i1.x * inv00 + i2.x * inv10;
    m[1] = i1.x * inv01 + i2.x * inv11;
    m[3] = i1.y * inv00 + i2.y * inv10;
    m[4] = i1.y * inv01 + i2.y * inv11;
    m[2] = copy.image[0].x - m[0] * copy.target[0].x - m[1] * copy.target[0].y;
    m[5] = copy.image[0].y - m[3] * copy.target[0].x - m[4] * copy.target[0].y;

    // Rows the parallelogram covers, inside the clip.
    const Vector2 far = copy.target[1] + t2;
    const float yMin = std::min({copy.target[0].y, copy.target[1].y, copy.target[2].y, far.y});
    const float yMax = std::max({copy.target[0].y, copy.target[1].y, copy.target[2].y, far.y});
    const int yBegin = std::max(target.clipY0, int(std::ceil(yMin - 0.5f)));
    const int yEnd = std::min(target.clipY1, int(std::ceil(yMax - 0.5f)));
    if (yEnd <= yBegin || target.clipX1 <= target.clipX0) return true;

    const bool tinted = (copy.tint[0] & copy.tint[1] & copy.tint[2] & copy.tint[3]) != 255;
    if (copy.bilinear) {
        if (tinted)
            DrawRows<true, true>(target, source, copy, m, yBegin, yEnd);
        else
            DrawRows<true, false>(target, source, copy, m, yBegin, yEnd);
    } else {
        if (tinted)
            DrawRows<false, true>(target, source, copy, m, yBegin, yEnd);
        else
            DrawRows<false, false>(target, source, copy, m, yBegin, yEnd);
    }
    return true;
}

}  // namespace engine
