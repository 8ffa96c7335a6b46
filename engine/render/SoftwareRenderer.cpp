#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/platform/Log.h"

namespace tev {

namespace {

// Pixels are RGBA bytes in memory; on every platform we build for that is r in the low byte.
inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

// x * y / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// Straight-alpha "over" of `src` (its own alpha ignored) with alpha `a` (1..255) onto `dst`.
// Red and blue share one multiply, green and alpha the other; the weights run 0..256, so a
// full alpha copies exactly.
__attribute__((always_inline)) inline uint32_t Over(uint32_t dst, uint32_t src, uint32_t a) {
  if (a == 255) return src | 0xFF000000u;
  const uint32_t da = dst >> 24;
  if (da == 255) {
    const uint32_t w = a + (a >> 7);
    const uint32_t inv = 256 - w;
    const uint32_t rb = (((src & 0x00FF00FFu) * w + (dst & 0x00FF00FFu) * inv) >> 8) & 0x00FF00FFu;
    const uint32_t g = (((src & 0x0000FF00u) * w + (dst & 0x0000FF00u) * inv) >> 8) & 0x0000FF00u;
    return rb | g | 0xFF000000u;
  }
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

// "Over" onto an opaque destination, without branches: the loops below run it on every
// pixel of a span, and the compiler turns contiguous ones into vector code.
inline uint32_t OverOpaque(uint32_t dst, uint32_t src, uint32_t a) {
  const uint32_t w = a + (a >> 7);
  const uint32_t inv = 256 - w;
  const uint32_t rb = (((src & 0x00FF00FFu) * w + (dst & 0x00FF00FFu) * inv) >> 8) & 0x00FF00FFu;
  const uint32_t g = (((src & 0x0000FF00u) * w + (dst & 0x0000FF00u) * inv) >> 8) & 0x0000FF00u;
  return rb | g | 0xFF000000u;
}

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

// The plane through three values at three points.
Gradient PlaneOf(float x0, float y0, float a0, float x1, float y1, float a1, float x2, float y2,
                 float a2, float inverseArea) {
  const float dx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) * inverseArea;
  const float dy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) * inverseArea;
  return {a0 - x0 * dx - y0 * dy, dx, dy};
}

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

// Vertex colours that differ across the triangle: each pixel gets its own tint.
void DrawSpanGradient(const Span& s, const Gradient (&channel)[4], float yc) {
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

}  // namespace

SoftwareRenderer::SoftwareRenderer(int pixelsWide, int pixelsHigh, Size designSize)
    : width_(pixelsWide),
      height_(pixelsHigh),
      designSize_(designSize),
      scaleX_(float(pixelsWide) / designSize.width),
      scaleY_(float(pixelsHigh) / designSize.height),
      pixels_(size_t(pixelsWide) * size_t(pixelsHigh), 0) {}

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int pixelsWide, int pixelsHigh,
                                                           Size designSize) {
  if (pixelsWide <= 0 || pixelsHigh <= 0 || designSize.width <= 0 || designSize.height <= 0) {
    Log("SoftwareRenderer: bad size %dx%d", pixelsWide, pixelsHigh);
    return nullptr;
  }
  return std::unique_ptr<SoftwareRenderer>(
      new SoftwareRenderer(pixelsWide, pixelsHigh, designSize));
}

void SoftwareRenderer::BeginFrame(Color4B clear) {
  drawCalls_ = 0;
  opaque_ = clear.a == 255;
  clipStack_.clear();
  std::fill(pixels_.begin(), pixels_.end(), Pack(clear.r, clear.g, clear.b, clear.a));
}

SoftwareRenderer::PixelRect SoftwareRenderer::ClipInPixels(const Rect& r) const {
  // A pixel belongs to the clip when its centre does.
  const int x0 = int(std::ceil(r.MinX() * scaleX_ - 0.5f));
  const int x1 = int(std::ceil(r.MaxX() * scaleX_ - 0.5f));
  const int y0 = int(std::ceil(float(height_) - r.MaxY() * scaleY_ - 0.5f));
  const int y1 = int(std::ceil(float(height_) - r.MinY() * scaleY_ - 0.5f));
  return {std::max(0, x0), std::max(0, y0), std::min(width_, x1), std::min(height_, y1)};
}

void SoftwareRenderer::PushClipRect(const Rect& worldRect) {
  PixelRect r = ClipInPixels(worldRect);
  if (!clipStack_.empty()) {
    const PixelRect& outer = clipStack_.back();
    r = {std::max(r.x0, outer.x0), std::max(r.y0, outer.y0), std::min(r.x1, outer.x1),
         std::min(r.y1, outer.y1)};
  }
  clipStack_.push_back(r);
}

void SoftwareRenderer::PopClipRect() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void SoftwareRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices,
                                     int vertexCount, const uint16_t* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount < 3) return;
  ++drawCalls_;
  const float tw = texture != nullptr ? float(texture->GetPixelsWide()) : 1.0f;
  const float th = texture != nullptr ? float(texture->GetPixelsHigh()) : 1.0f;
  const auto point = [&](int index) {
    const Vertex& v = vertices[index];
    return Point{v.position.x * scaleX_, float(height_) - v.position.y * scaleY_, v.uv.x * tw,
                 v.uv.y * th, v.color};
  };
  for (int i = 0; i + 2 < indexCount;) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
      i += 3;
      continue;
    }
    Point p[4] = {point(a), point(b), point(c), {}};
    int corners = 3;
    // A quad drawn as (a b c) (a c d) whose corners and texture corners both form
    // parallelograms (any turned, scaled or sheared rectangle) is one flat piece: filled
    // whole, with twice the span length and half the set-up.
    if (i + 5 < indexCount && indices[i + 3] == a && indices[i + 4] == c &&
        indices[i + 5] < vertexCount) {
      const Point d = point(indices[i + 5]);
      const auto near = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
      if (near(p[0].x + p[2].x, p[1].x + d.x) && near(p[0].y + p[2].y, p[1].y + d.y) &&
          near(p[0].u + p[2].u, p[1].u + d.u) && near(p[0].v + p[2].v, p[1].v + d.v) &&
          p[0].color == p[1].color && p[0].color == p[2].color && p[0].color == d.color) {
        p[3] = d;
        corners = 4;
      }
    }
    FillPolygon(texture, p, corners);
    i += corners == 4 ? 6 : 3;
  }
}

void SoftwareRenderer::FillPolygon(const Texture* texture, const Point* p, int corners) {
  const Point& a = p[0];
  const Point& b = p[1];
  const Point& c = p[2];
  const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (std::fabs(area) < 1e-6f) return;
  const float inverseArea = 1.0f / area;

  PixelRect clip{0, 0, width_, height_};
  if (!clipStack_.empty()) clip = clipStack_.back();
  float minY = a.y, maxY = a.y, minU = a.u, maxU = a.u, minV = a.v, maxV = a.v;
  for (int k = 1; k < corners; ++k) {
    minY = std::min(minY, p[k].y);
    maxY = std::max(maxY, p[k].y);
    minU = std::min(minU, p[k].u);
    maxU = std::max(maxU, p[k].u);
    minV = std::min(minV, p[k].v);
    maxV = std::max(maxV, p[k].v);
  }
  const int rowBegin = std::max(clip.y0, int(std::ceil(minY - 0.5f)));
  const int rowEnd = std::min(clip.y1, int(std::ceil(maxY - 0.5f)));
  if (rowBegin >= rowEnd || clip.x0 >= clip.x1) return;
  // The texels the piece may read: its own rectangle of the sheet, never a neighbour's.
  const int texelX0 = int(std::floor(minU + 0.001f));
  const int texelY0 = int(std::floor(minV + 0.001f));
  const PixelRect texels{texelX0, texelY0, std::max(texelX0 + 1, int(std::ceil(maxU - 0.001f))),
                         std::max(texelY0 + 1, int(std::ceil(maxV - 0.001f)))};

  const Gradient u = PlaneOf(a.x, a.y, a.u, b.x, b.y, b.u, c.x, c.y, c.u, inverseArea);
  const Gradient v = PlaneOf(a.x, a.y, a.v, b.x, b.y, b.v, c.x, c.y, c.v, inverseArea);
  const bool flatColor = a.color == b.color && a.color == c.color;
  Gradient channel[4];
  const auto get = [](const Color4B& col, int k) {
    return float(k == 0 ? col.r : k == 1 ? col.g : k == 2 ? col.b : col.a);
  };
  for (int k = 0; k < 4; ++k) {
    channel[k] = PlaneOf(a.x, a.y, get(a.color, k), b.x, b.y, get(b.color, k), c.x, c.y,
                         get(c.color, k), inverseArea);
  }

  // Edges with their upper end first, so two pieces sharing an edge cut it alike.
  struct Edge {
    float x0, y0, x1, y1;
  };
  Edge edges[4];
  for (int k = 0; k < corners; ++k) {
    const Point& from = p[k];
    const Point& to = p[(k + 1) % corners];
    edges[k] = from.y <= to.y ? Edge{from.x, from.y, to.x, to.y} : Edge{to.x, to.y, from.x, from.y};
  }

  const SDL_Surface* surface = texture != nullptr ? texture->GetSurface() : nullptr;
  const auto* texBase = surface != nullptr ? static_cast<const uint8_t*>(surface->pixels) : nullptr;
  const int texPitch = surface != nullptr ? surface->pitch : 0;
  const int tx0 = std::max(0, texels.x0);
  const int ty0 = std::max(0, texels.y0);
  const int tx1 = surface != nullptr ? std::min(surface->w, texels.x1) - 1 : 0;
  const int ty1 = surface != nullptr ? std::min(surface->h, texels.y1) - 1 : 0;
  if (surface != nullptr && (tx1 < tx0 || ty1 < ty0)) return;

  for (int row = rowBegin; row < rowEnd; ++row) {
    const float yc = float(row) + 0.5f;
    float left = 1e30f, right = -1e30f;
    int crossings = 0;
    for (int k = 0; k < corners; ++k) {
      const Edge& e = edges[k];
      if (yc < e.y0 || yc >= e.y1) continue;
      const float x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
      left = std::min(left, x);
      right = std::max(right, x);
      ++crossings;
    }
    if (crossings < 2) continue;
    const int colBegin = std::max(clip.x0, int(std::ceil(left - 0.5f)));
    const int colEnd = std::min(clip.x1, int(std::ceil(right - 0.5f)));
    if (colBegin >= colEnd) continue;

    uint32_t* out = pixels_.data() + size_t(row) * size_t(width_);
    const float xc = float(colBegin) + 0.5f;
    if (surface == nullptr) {
      if (flatColor && a.color.a == 255) {
        std::fill(out + colBegin, out + colEnd, Pack(a.color.r, a.color.g, a.color.b, 255));
        continue;
      }
      for (int col = colBegin; col < colEnd; ++col) {
        const float x = float(col) + 0.5f;
        const Color4B k =
            flatColor ? a.color
                      : Color4B(uint8_t(channel[0].At(x, yc)), uint8_t(channel[1].At(x, yc)),
                                uint8_t(channel[2].At(x, yc)), uint8_t(channel[3].At(x, yc)));
        if (k.a != 0) out[col] = Over(out[col], Pack(k.r, k.g, k.b, 0), k.a);
      }
      continue;
    }
    // Texel coordinates step in 16.16 fixed point along the row.
    const auto fixed = [](float f) { return int32_t(std::floor(f * 65536.0f + 0.5f)); };
    int32_t su = fixed(u.At(xc, yc));
    int32_t sv = fixed(v.At(xc, yc));
    const int32_t du = fixed(u.dx);
    const int32_t dv = fixed(v.dx);
    const Span span{out, colBegin, colEnd, su, sv, du, dv, texBase, texPitch, tx0, ty0, tx1, ty1};
    if (!flatColor) {
      DrawSpanGradient(span, channel, yc);
    } else if (a.color == Color4B(255, 255, 255, 255)) {
      DrawTexturedSpan<Tint::None>(span, a.color, opaque_);
    } else if (a.color.r == 255 && a.color.g == 255 && a.color.b == 255) {
      DrawTexturedSpan<Tint::AlphaOnly>(span, a.color, opaque_);
    } else {
      DrawTexturedSpan<Tint::Full>(span, a.color, opaque_);
    }
  }
}

std::shared_ptr<Texture> SoftwareRenderer::ReadPixels() const {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < height_; ++y) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                pixels_.data() + size_t(y) * size_t(width_), size_t(width_) * 4);
  }
  return Texture::FromSurface(surface);
}

bool SoftwareRenderer::SavePng(const std::string& path) const {
  const auto frame = ReadPixels();
  if (frame == nullptr || IMG_SavePNG(frame->GetSurface(), path.c_str()) != 0) {
    Log("SoftwareRenderer: cannot save %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace tev
