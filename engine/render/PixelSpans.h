// The pixel kernels of the offscreen renderer: blending, tinting and filling one row span of
// a triangle. Internal to SoftwareRenderer.cpp; kept apart so that the rasteriser there reads
// as geometry only. Pixels are 32-bit RGBA with straight alpha.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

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
};

template <Tint kTint>
void DrawSpan(const Span& span, Color4B k) {
  // Locals, so that the pixel stores (unsigned ints) cannot alias the span's own fields.
  const Span s = span;
  uint32_t* const out = s.out;
  int32_t fu = s.u, fv = s.v;
  for (int col = s.colBegin; col < s.colEnd; ++col, fu += s.du, fv += s.dv) {
    const uint32_t t = Tinted<kTint>(s.Fetch(fu, fv), k);
    if ((t >> 24) != 0) out[col] = Over(out[col], t, t >> 24);
  }
}

#if defined(__SSE2__)
// Four texels over four opaque pixels at `out`, with the same arithmetic as Tinted and
// OverOpaque in 16-bit lanes, so vector and scalar paths give the same pixels.
template <Tint kTint>
inline void BlendFourOpaque(uint32_t* out, __m128i texels, uint8_t opacity) {
  const __m128i zero = _mm_setzero_si128();
  const auto blend = [&](__m128i s, __m128i d) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                    _MM_SHUFFLE(3, 3, 3, 3));
    if constexpr (kTint == Tint::AlphaOnly) {
      const __m128i t =
          _mm_add_epi16(_mm_mullo_epi16(a, _mm_set1_epi16(opacity)), _mm_set1_epi16(128));
      a = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    }
    a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(s, a),
                                        _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), a)));
    return _mm_srli_epi16(mixed, 8);
  };
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
  const __m128i lo = blend(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(d, zero));
  const __m128i hi = blend(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(d, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(0xFF000000u))));
}
#endif

// The frame is opaque: texels one to one along the row (an upright, unscaled picture).
template <Tint kTint>
void DrawSpanOpaqueRun(uint32_t* out, const uint32_t* texels, int count, Color4B k) {
  int i = 0;
#if defined(__SSE2__)
  if constexpr (kTint != Tint::Full) {
    for (; i + 4 <= count; i += 4) {
      BlendFourOpaque<kTint>(out + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i)),
                             k.a);
    }
  }
#endif
  for (; i < count; ++i) {
    const uint32_t t = Tinted<kTint>(texels[i], k);
    out[i] = OverOpaque(out[i], t, t >> 24);
  }
}

// The frame is opaque: texels stepped (turned or scaled pictures).
template <Tint kTint>
void DrawSpanOpaque(const Span& span, Color4B k) {
  const Span s = span;
  uint32_t* const out = s.out;
  int32_t fu = s.u, fv = s.v;
  int col = s.colBegin;
#if defined(__SSE2__)
  if constexpr (kTint != Tint::Full) {
    for (; col + 4 <= s.colEnd; col += 4) {
      const uint32_t t0 = s.Fetch(fu, fv);
      const uint32_t t1 = s.Fetch(fu + s.du, fv + s.dv);
      const uint32_t t2 = s.Fetch(fu + 2 * s.du, fv + 2 * s.dv);
      const uint32_t t3 = s.Fetch(fu + 3 * s.du, fv + 3 * s.dv);
      BlendFourOpaque<kTint>(out + col, _mm_set_epi32(int(t3), int(t2), int(t1), int(t0)), k.a);
      fu += 4 * s.du;
      fv += 4 * s.dv;
    }
  }
#endif
  for (; col < s.colEnd; ++col, fu += s.du, fv += s.dv) {
    const uint32_t t = Tinted<kTint>(s.Fetch(fu, fv), k);
    out[col] = OverOpaque(out[col], t, t >> 24);
  }
}

template <Tint kTint>
void DrawTexturedSpan(const Span& s, Color4B k, bool opaqueFrame) {
  if (!opaqueFrame) {
    DrawSpan<kTint>(s, k);
    return;
  }
  const int count = s.colEnd - s.colBegin;
  const int firstX = s.u >> 16;
  const int lastX = (s.u + s.du * (count - 1)) >> 16;
  const int y = s.v >> 16;
  if (s.du == 65536 && s.dv == 0 && firstX >= s.tx0 && lastX <= s.tx1 && y >= s.ty0 && y <= s.ty1) {
    const auto* row = reinterpret_cast<const uint32_t*>(s.texels + y * s.pitch);
    DrawSpanOpaqueRun<kTint>(s.out + s.colBegin, row + firstX, count, k);
  } else {
    DrawSpanOpaque<kTint>(s, k);
  }
}

// Flat colour, one for the whole span or one per pixel.
inline void FillFlatSpan(uint32_t* out, int colBegin, int colEnd, const Color4B* flat,
                         const Gradient (&channel)[4], float yc) {
  if (flat != nullptr && flat->a == 255) {
    std::fill(out + colBegin, out + colEnd, Pack(flat->r, flat->g, flat->b, 255));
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
  int32_t fu = s.u, fv = s.v;
  for (int col = s.colBegin; col < s.colEnd; ++col, fu += s.du, fv += s.dv) {
    const float x = float(col) + 0.5f;
    const uint32_t texel = s.Fetch(fu, fv);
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
