// The pixel kernels of the offscreen renderer: blending, tinting and filling one row span of
// a triangle. Internal to SoftwareRenderer (which keeps a column cache among its members);
// kept apart so that the rasteriser there reads as geometry only. Pixels are 32-bit RGBA
// with straight alpha. Fast paths (runs, column tables, four pixels at a time) give exactly
// the pixels of the plain span, DrawSpan.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/Types.h"

namespace tev::pixels {

// Pixels are RGBA bytes in memory; on every platform we build for that is r in the low byte.
inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

// x * y / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// Straight-alpha "over" of `src` (its own alpha ignored) with alpha `a` onto an opaque `dst`,
// without branches. Red and blue share one multiply, green the other; the weights run
// 0..256, so a full alpha copies exactly.
inline uint32_t OverOpaque(uint32_t dst, uint32_t src, uint32_t a) {
  const uint32_t w = a + (a >> 7);
  const uint32_t inv = 256 - w;
  const uint32_t rb = (((src & 0x00FF00FFu) * w + (dst & 0x00FF00FFu) * inv) >> 8) & 0x00FF00FFu;
  const uint32_t g = (((src & 0x0000FF00u) * w + (dst & 0x0000FF00u) * inv) >> 8) & 0x0000FF00u;
  return rb | g | 0xFF000000u;
}

// The same onto any destination.
__attribute__((always_inline)) inline uint32_t Over(uint32_t dst, uint32_t src, uint32_t a) {
  if (a == 255) return src | 0xFF000000u;
  const uint32_t da = dst >> 24;
  if (da == 255) return OverOpaque(dst, src, a);
  // Over a translucent destination the colours weigh by their alphas.
  const uint32_t inv = 255 - a;
  const uint32_t dw = Mul255(da, inv);
  const uint32_t outA = a + dw;
  if (outA == 0) return 0;
  const auto mix = [&](int shift) {
    return (((src >> shift) & 0xFF) * a + ((dst >> shift) & 0xFF) * dw) / outA;
  };
  return Pack(mix(0), mix(8), mix(16), outA);
}

// How a texel is tinted before it is blended.
enum class Tint { None, AlphaOnly, Full };

// A texel tinted by `k`; its alpha comes back in the top byte.
template <Tint kTint>
inline uint32_t Tinted(uint32_t texel, Color4B k) {
  if constexpr (kTint == Tint::None) return texel;
  const uint32_t alpha = Mul255(texel >> 24, k.a) << 24;
  if constexpr (kTint == Tint::AlphaOnly) return (texel & 0x00FFFFFFu) | alpha;
  return Pack(Mul255(texel & 0xFF, k.r), Mul255((texel >> 8) & 0xFF, k.g),
              Mul255((texel >> 16) & 0xFF, k.b), 0) |
         alpha;
}

struct Gradient {
  float atOrigin, dx, dy;  // value at pixel (0, 0) and its steps
  float At(float x, float y) const { return atOrigin + x * dx + y * dy; }
};

struct Span {
  uint32_t* out;
  int colBegin, colEnd;
  int32_t u, v, du, dv;  // 16.16 texels
  const uint8_t* texels;
  int pitch;
  int tx0, ty0, tx1, ty1;  // inclusive texel bounds

  uint32_t Fetch(int32_t fu, int32_t fv) const {
    const int tx = std::clamp(fu >> 16, tx0, tx1);
    const int ty = std::clamp(fv >> 16, ty0, ty1);
    uint32_t texel;
    std::memcpy(&texel, texels + ty * pitch + tx * 4, 4);
    return texel;
  }
  const uint32_t* Row(int ty) const {
    return reinterpret_cast<const uint32_t*>(texels + ty * pitch);
  }
};

// The general span: any step, any destination. Texel positions step in unsigned arithmetic,
// which wraps where a far-off piece would overflow.
template <Tint kTint>
void DrawSpan(const Span& span, Color4B k) {
  // Locals, so that the pixel stores (unsigned ints) cannot alias the span's own fields.
  const Span s = span;
  uint32_t* const out = s.out;
  uint32_t fu = uint32_t(s.u), fv = uint32_t(s.v);
  for (int col = s.colBegin; col < s.colEnd; ++col, fu += uint32_t(s.du), fv += uint32_t(s.dv)) {
    const uint32_t t = Tinted<kTint>(s.Fetch(int32_t(fu), int32_t(fv)), k);
    if ((t >> 24) != 0) out[col] = Over(out[col], t, t >> 24);
  }
}

// Where the texels of a span over an opaque frame come from, left to right, one or four at
// a time. The same colour throughout (a translucent flat fill):
struct SameTexels {
  uint32_t texel;
  uint32_t One() const { return texel; }
#if defined(__SSE2__)
  __m128i Four() const {
    return _mm_set1_epi32(int(texel));
  }
#endif
};

// One to one along a texel row (an upright, unscaled picture):
struct RunTexels {
  const uint32_t* next;
  uint32_t One() { return *next++; }
#if defined(__SSE2__)
  __m128i Four() {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next));
    next += 4;
    return t;
  }
#endif
};

// Through a table of texel columns (an upright, scaled or mirrored picture, every row alike):
struct IndexedTexels {
  const uint32_t* row;
  const int32_t* column;
  uint32_t One() { return row[*column++]; }
#if defined(__SSE2__)
  __m128i Four() {
    const __m128i t = _mm_set_epi32(int(row[column[3]]), int(row[column[2]]), int(row[column[1]]),
                                    int(row[column[0]]));
    column += 4;
    return t;
  }
#endif
};

// The texel columns of an upright, scaled span, worked out once for all the rows of a piece
// that repeat them.
class ColumnCache {
 public:
  const int32_t* Columns(int32_t u, int32_t du, int count, int tx0, int tx1) {
    if (u != u_ || du != du_ || count != count_ || tx0 != tx0_ || tx1 != tx1_) {
      u_ = u, du_ = du, count_ = count, tx0_ = tx0, tx1_ = tx1;
      columns_.resize(size_t(count));
      uint32_t fu = uint32_t(u);
      for (int32_t& column : columns_) {
        column = std::clamp(int32_t(fu) >> 16, tx0, tx1);
        fu += uint32_t(du);
      }
    }
    return columns_.data();
  }

 private:
  std::vector<int32_t> columns_;
  int32_t u_ = 0, du_ = 0;
  int count_ = -1, tx0_ = 0, tx1_ = 0;
};

// Stepped across rows and columns (a turned picture):
struct SteppedTexels {
  const Span& span;
  uint32_t u, v;
  uint32_t One() {
    const uint32_t t = span.Fetch(int32_t(u), int32_t(v));
    u += uint32_t(span.du);
    v += uint32_t(span.dv);
    return t;
  }
#if defined(__SSE2__)
  __m128i Four() {
    const uint32_t t0 = One(), t1 = One(), t2 = One(), t3 = One();
    return _mm_set_epi32(int(t3), int(t2), int(t1), int(t0));
  }
#endif
};

#if defined(__SSE2__)
// x * k / 255, rounded, in 16-bit lanes: Mul255 four channels at a time.
inline __m128i Mul255Lanes(__m128i x, __m128i k) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, k), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four texels tinted by `tint` (r g b a r g b a in 16-bit lanes) over four opaque pixels at
// `out`, with the arithmetic of Tinted and OverOpaque, so vector and scalar paths give the
// same pixels. Four clear texels leave the pixels alone; four opaque untinted ones replace
// them.
template <Tint kTint>
inline void BlendFourOpaque(uint32_t* out, __m128i texels, __m128i tint) {
  const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_and_si128(texels, alphaMask);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
  if constexpr (kTint == Tint::None) {
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), texels);
      return;
    }
  }
  const auto blend = [&](__m128i s, __m128i d) {
    if constexpr (kTint != Tint::None) s = Mul255Lanes(s, tint);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                    _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(s, a),
                                        _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), a)));
    return _mm_srli_epi16(mixed, 8);
  };
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
  const __m128i lo = blend(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(d, zero));
  const __m128i hi = blend(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(d, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask));
}
#endif

// `count` texels tinted by `k` over the opaque pixels from `out` on.
template <Tint kTint, typename Texels>
void BlendOverOpaque(uint32_t* out, int count, Texels texels, Color4B k) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i tint = _mm_setr_epi16(k.r, k.g, k.b, k.a, k.r, k.g, k.b, k.a);
  for (; i + 4 <= count; i += 4) BlendFourOpaque<kTint>(out + i, texels.Four(), tint);
#endif
  for (; i < count; ++i) {
    const uint32_t t = Tinted<kTint>(texels.One(), k);
    out[i] = OverOpaque(out[i], t, t >> 24);
  }
}

template <Tint kTint>
void DrawTexturedSpan(const Span& s, Color4B k, bool opaqueFrame, ColumnCache& cache) {
  if (!opaqueFrame) {
    DrawSpan<kTint>(s, k);
    return;
  }
  uint32_t* const out = s.out + s.colBegin;
  const int count = s.colEnd - s.colBegin;
  if (s.dv != 0) {
    BlendOverOpaque<kTint>(out, count, SteppedTexels{s, uint32_t(s.u), uint32_t(s.v)}, k);
    return;
  }
  const uint32_t* row = s.Row(std::clamp(s.v >> 16, s.ty0, s.ty1));
  const int firstX = s.u >> 16;
  const int64_t lastX = (int64_t(s.u) + int64_t(s.du) * (count - 1)) >> 16;
  if (s.du == 65536 && firstX >= s.tx0 && lastX <= s.tx1) {
    BlendOverOpaque<kTint>(out, count, RunTexels{row + firstX}, k);
  } else {
    const int32_t* columns = cache.Columns(s.u, s.du, count, s.tx0, s.tx1);
    BlendOverOpaque<kTint>(out, count, IndexedTexels{row, columns}, k);
  }
}

// `count` pixels set to `pixel`, sixteen bytes a store where the machine has them.
inline void FillPixels(uint32_t* out, size_t count, uint32_t pixel) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(int(pixel));
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
#endif
  for (; i < count; ++i) out[i] = pixel;
}

// Flat colour, one for the whole span or one per pixel.
inline void FillFlatSpan(uint32_t* out, int colBegin, int colEnd, const Color4B* flat,
                         const Gradient (&channel)[4], float yc, bool opaqueFrame) {
  if (flat != nullptr && flat->a == 255) {
    FillPixels(out + colBegin, size_t(colEnd - colBegin), Pack(flat->r, flat->g, flat->b, 255));
    return;
  }
  if (flat != nullptr && opaqueFrame) {
    const SameTexels colour{Pack(flat->r, flat->g, flat->b, flat->a)};
    if (flat->a != 0) BlendOverOpaque<Tint::None>(out + colBegin, colEnd - colBegin, colour, *flat);
    return;
  }
  for (int col = colBegin; col < colEnd; ++col) {
    const float x = float(col) + 0.5f;
    const Color4B k = flat != nullptr
                          ? *flat
                          : Color4B(uint8_t(channel[0].At(x, yc)), uint8_t(channel[1].At(x, yc)),
                                    uint8_t(channel[2].At(x, yc)), uint8_t(channel[3].At(x, yc)));
    if (k.a != 0) out[col] = Over(out[col], Pack(k.r, k.g, k.b, 0), k.a);
  }
}

// Vertex colours that differ across the triangle: each pixel gets its own tint.
inline void DrawSpanGradient(const Span& s, const Gradient (&channel)[4], float yc) {
  uint32_t fu = uint32_t(s.u), fv = uint32_t(s.v);
  for (int col = s.colBegin; col < s.colEnd; ++col, fu += uint32_t(s.du), fv += uint32_t(s.dv)) {
    const float x = float(col) + 0.5f;
    const uint32_t texel = s.Fetch(int32_t(fu), int32_t(fv));
    const uint32_t alpha =
        Mul255(texel >> 24, uint32_t(std::clamp(channel[3].At(x, yc), 0.0f, 255.0f)));
    if (alpha == 0) continue;
    const auto tint = [&](int k, int shift) {
      return Mul255((texel >> shift) & 0xFF,
                    uint32_t(std::clamp(channel[k].At(x, yc), 0.0f, 255.0f)));
    };
    s.out[col] = Over(s.out[col], Pack(tint(0, 0), tint(1, 8), tint(2, 16), 0), alpha);
  }
}

// Added light: each channel of the tinted texel (or of the flat colour), weighed by its alpha,
// is added to the pixel beneath and saturates at white. Effects only, so it stays simple: one
// pixel at a time, texels and tint from their planes.
inline void AddSpan(const Span& s, bool textured, const Gradient& u, const Gradient& v,
                    const Gradient (&channel)[4], float yc) {
  for (int col = s.colBegin; col < s.colEnd; ++col) {
    const float x = float(col) + 0.5f;
    const auto level = [&](int k) {
      return uint32_t(std::clamp(channel[k].At(x, yc), 0.0f, 255.0f));
    };
    uint32_t texel = 0xFFFFFFFFu;
    if (textured) {
      const auto fixed = [](float f) { return int32_t(std::clamp(f * 65536.0f, -1.0e9f, 1.0e9f)); };
      texel = s.Fetch(fixed(u.At(x, yc)), fixed(v.At(x, yc)));
    }
    const uint32_t alpha = Mul255(texel >> 24, level(3));
    if (alpha == 0) continue;
    uint32_t& pixel = s.out[col];
    const auto add = [&](int k, int shift) {
      const uint32_t light = Mul255(Mul255((texel >> shift) & 0xFF, level(k)), alpha);
      return std::min<uint32_t>(255, ((pixel >> shift) & 0xFF) + light);
    };
    pixel = Pack(add(0, 0), add(1, 8), add(2, 16), std::min<uint32_t>(255, (pixel >> 24) + alpha));
  }
}

}  // namespace tev::pixels
