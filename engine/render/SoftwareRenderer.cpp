/*
 * Rasterises triangle lists into a 32-bit pixel array in memory. DrawTriangles turns design units
 * with y up into pixels with y down, joins matching triangle pairs into parallelograms and hands
 * each piece to FillPolygon, which finds the rows and columns it covers and passes one span per
 * row to the pixels functions. The clear colour given to BeginFrame is only noted, so code that
 * reads or writes pixels_ has to settle clearPending_ first. Clip rectangles and blend mode last
 * from draw to draw until the next BeginFrame resets them.
 */
#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/PixelSpans.h"

namespace tev {

using pixels::Gradient;
using pixels::Tint;

namespace {

// Floor and ceiling of a float well inside the int range: exact, and short, where std::floor
// and std::ceil take a long sequence (machines before SSE4.1).
int Floor(float f) {
  // The cast truncates towards zero, so only negative fractions need a step down: -1.5 becomes -1,
  // which is greater than -1.5, and the result is -2.
  const int i = int(f);
  return i - int(float(i) > f);
}
int Ceil(float f) {
  const int i = int(f);
  return i + int(float(i) < f);
}

// Pixel and texel indices, safe for any value (a clip rectangle or a node far off screen).
float ClampIndex(float f) {
  // Casting a float outside the int range is undefined; infinities end at the bounds here, but NaN
  // passes through, so the callers test for it first.
  return std::clamp(f, -1048576.0f, 1048576.0f);
}
int FloorIndex(float f) {
  return std::isnan(f) ? 0 : Floor(ClampIndex(f));
}
int CeilIndex(float f) {
  return std::isnan(f) ? 0 : Ceil(ClampIndex(f));
}

// Texel coordinates in 16.16 fixed point, to the nearest step, saturating.
int32_t ToFixed(float f) {
  const float x = f * 65536.0f + 0.5f;
  // The bounds are 16384 texels either way. NaN fails the first comparison and takes the lower
  // one. 1.25 becomes 81920.5 and then 81920.
  return Floor(x >= -1073741824.0f ? (x <= 1073741824.0f ? x : 1073741824.0f) : -1073741824.0f);
}

// The plane through three values at three points.
Gradient PlaneOf(float x0, float y0, float a0, float x1, float y1, float a1, float x2, float y2,
                 float a2, float inverseArea) {
  // Cramer's rule; inverseArea is one over twice the signed area, so either winding gives the same
  // plane. Points (0,0), (10,0), (0,10) with values 0, 5, 0 have an inverseArea of 0.01 and give
  // dx = 50 * 0.01 = 0.5 and dy = 0.
  const float dx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) * inverseArea;
  const float dy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) * inverseArea;
  return {a0 - x0 * dx - y0 * dy, dx, dy};
}

}  // namespace

// Divides by the design size and allocates width times height pixels, so Create has to refuse
// sizes that are not positive beforehand.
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

void SoftwareRenderer::EndFrame() {
  // A frame without a single draw gets its clear colour here. The textures in decoded_ are plain
  // pointers and must live until this call.
  ApplyClear();
  for (const Texture* texture : decoded_) texture->ReleasePixels();
  decoded_.clear();
}

void SoftwareRenderer::BeginFrame(Color4B clear) {
  drawCalls_ = 0;
  opaque_ = clear.a == 255;
  blendMode_ = BlendMode::Alpha;
  // Emptied so that a push left without its pop does not clip the next frame.
  clipStack_.clear();
  clearPixel_ = pixels::Pack(clear.r, clear.g, clear.b, clear.a);
  clearPending_ = true;
}

void SoftwareRenderer::ApplyClear() const {
  if (!clearPending_) return;
  // Const callers such as ReadPixels come here too, which is why the flag and the pixels are
  // mutable. Once the flag is down, further calls cost nothing until the next BeginFrame.
  clearPending_ = false;
  pixels::FillPixels(pixels_.data(), pixels_.size(), clearPixel_);
}

SoftwareRenderer::PixelRect SoftwareRenderer::ClipInPixels(const Rect& r) const {
  // A pixel belongs to the clip when its centre does.
  const int x0 = CeilIndex(r.MinX() * scaleX_ - 0.5f);
  const int x1 = CeilIndex(r.MaxX() * scaleX_ - 0.5f);
  // The y axis turns over here, so the upper edge MaxY gives the first row.
  const int y0 = CeilIndex(float(height_) - r.MaxY() * scaleY_ - 0.5f);
  const int y1 = CeilIndex(float(height_) - r.MinY() * scaleY_ - 0.5f);
  // A rectangle off the frame can come out with its end before its start; FillPolygon takes that
  // as empty.
  return {std::max(0, x0), std::max(0, y0), std::min(width_, x1), std::min(height_, y1)};
}

void SoftwareRenderer::PushClipRect(const Rect& worldRect) {
  PixelRect r = ClipInPixels(worldRect);
  if (!clipStack_.empty()) {
    // The outer entry was itself cut by those below it, so the top of the stack alone describes
    // the whole clip.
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
  // Texture coordinates are fractions of the image, scaled to texels below; without a texture they
  // are left as they are.
  const float tw = texture != nullptr ? float(texture->GetPixelsWide()) : 1.0f;
  const float th = texture != nullptr ? float(texture->GetPixelsHigh()) : 1.0f;
  const auto point = [&](int index) {
    const Vertex& v = vertices[index];
    return Point{v.position.x * scaleX_, float(height_) - v.position.y * scaleY_, v.uv.x * tw,
                 v.uv.y * th, v.color};
  };
  // There is no step in the loop head because a piece uses up three or six indices. One or two
  // left over at the end are ignored.
  for (int i = 0; i + 2 < indexCount;) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Indices are unsigned, so only the upper bound needs a test. A triangle that fails is skipped
    // and the others are still drawn.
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
      // The diagonals of a parallelogram share their middle, so a + c equals b + d: corners (0,0),
      // (10,0), (10,5), (0,5) give (10,5) both ways. Texture corners and colours must agree as
      // well, because FillPolygon builds its planes from the first three corners and would ignore
      // what d says.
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
  // Twice the signed area; both signs are accepted, so winding does not hide a piece.
  const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  // Degenerate or broken (not finite) pieces draw nothing; the integer conversions below need
  // finite coordinates.
  if (!(std::fabs(area) >= 1e-6f) || !std::isfinite(area)) return;
  for (int k = 0; k < corners; ++k) {
    // One sum tests all four values, since a NaN or an infinity in any of them makes it not
    // finite.
    if (!std::isfinite(p[k].x + p[k].y + p[k].u + p[k].v)) return;
  }
  const float inverseArea = 1.0f / area;

  PixelRect clip{0, 0, width_, height_};
  // ClipInPixels has already cut this to the frame, which keeps every row and column below inside
  // pixels_.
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
  // The same centre rule as for clips: y from 2.0 to 5.0 covers rows 2, 3 and 4.
  const int rowBegin = std::max(clip.y0, CeilIndex(minY - 0.5f));
  const int rowEnd = std::min(clip.y1, CeilIndex(maxY - 0.5f));
  if (rowBegin >= rowEnd || clip.x0 >= clip.x1) return;
  // The texels the piece may read: its own rectangle of the sheet, never a neighbour's.
  const int texelX0 = FloorIndex(minU + 0.001f);
  const int texelY0 = FloorIndex(minV + 0.001f);
  const PixelRect texels{texelX0, texelY0, std::max(texelX0 + 1, CeilIndex(maxU - 0.001f)),
                         std::max(texelY0 + 1, CeilIndex(maxV - 0.001f))};

  const Gradient u = PlaneOf(a.x, a.y, a.u, b.x, b.y, b.u, c.x, c.y, c.u, inverseArea);
  const Gradient v = PlaneOf(a.x, a.y, a.v, b.x, b.y, b.v, c.x, c.y, c.v, inverseArea);
  // Three corners are enough: a piece with four only arrives here when all its colours are equal.
  const bool flatColor = a.color == b.color && a.color == c.color;
  Gradient channel[4];
  const auto get = [](const Color4B& col, int k) {
    return float(k == 0 ? col.r : k == 1 ? col.g : k == 2 ? col.b : col.a);
  };
  // Made for a flat colour too, because AddSpan takes its colour from these planes; their steps
  // are then zero.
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

  // Has to be asked before GetSurface, which may bring the pixels in and so hide that they were
  // missing.
  if (texture != nullptr && !keepsDecoded_ && !texture->HasPixels()) decoded_.push_back(texture);
  const SDL_Surface* surface = texture != nullptr ? texture->GetSurface() : nullptr;
  if (texture != nullptr && surface == nullptr) return;  // its file no longer decodes
  const auto* texBase = surface != nullptr ? static_cast<const uint8_t*>(surface->pixels) : nullptr;
  const int texPitch = surface != nullptr ? surface->pitch : 0;
  const int tx0 = std::max(0, texels.x0);
  const int ty0 = std::max(0, texels.y0);
  // The texel bounds are inclusive from here on, hence the minus one. A piece whose texels all lie
  // outside the image draws nothing.
  const int tx1 = surface != nullptr ? std::min(surface->w, texels.x1) - 1 : 0;
  const int ty1 = surface != nullptr ? std::min(surface->h, texels.y1) - 1 : 0;
  if (surface != nullptr && (tx1 < tx0 || ty1 < ty0)) return;

  // An upright rectangle (most sprites): its two upright edges bound every row alike, at
  // exactly their x, so the columns are found once.
  bool upright = corners == 4;
  float uprightLeft = 1e30f, uprightRight = -1e30f;
  for (int k = 0; k < corners && upright; ++k) {
    // The comparison is exact on purpose: a slightly turned rectangle has different columns from
    // row to row and must go through the edge crossings below.
    if (edges[k].x0 == edges[k].x1) {
      uprightLeft = std::min(uprightLeft, edges[k].x0);
      uprightRight = std::max(uprightRight, edges[k].x0);
    } else if (edges[k].y0 != edges[k].y1) {
      upright = false;
    }
  }
  // For other pieces the limits may still be the 1e30 start values, which CeilIndex bounds; each
  // row then finds its own columns.
  const int uprightBegin = std::max(clip.x0, CeilIndex(uprightLeft - 0.5f));
  const int uprightEnd = std::min(clip.x1, CeilIndex(uprightRight - 0.5f));
  if (upright && uprightBegin >= uprightEnd) return;

  // Placed after the early returns, so a piece that paints nothing leaves the clear still waiting.
  if (clearPending_) {
    // The clear may be dropped only if no earlier pixel is read or left standing. Textures are
    // excluded because their texels may be transparent, additive blending because it needs the
    // colour beneath.
    const bool paintsWholeFrame = upright && surface == nullptr && flatColor && a.color.a == 255 &&
                                  blendMode_ == BlendMode::Alpha && rowBegin == 0 &&
                                  rowEnd == height_ && uprightBegin == 0 && uprightEnd == width_;
    if (paintsWholeFrame) {
      clearPending_ = false;
      opaque_ = true;  // and it stays so
    } else {
      ApplyClear();
    }
  }

  // Texel coordinates step in 16.16 fixed point along a row.
  const int32_t du = ToFixed(u.dx);
  const int32_t dv = ToFixed(v.dx);
  for (int row = rowBegin; row < rowEnd; ++row) {
    const float yc = float(row) + 0.5f;
    int colBegin = uprightBegin, colEnd = uprightEnd;
    if (!upright) {
      float left = 1e30f, right = -1e30f;
      int crossings = 0;
      for (int k = 0; k < corners; ++k) {
        const Edge& e = edges[k];
        // The upper end counts and the lower does not, so a corner exactly on a row centre is not
        // counted for both edges that meet there. Level edges never pass, which also keeps the
        // division below from being by zero.
        if (yc < e.y0 || yc >= e.y1) continue;
        const float x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
        left = std::min(left, x);
        right = std::max(right, x);
        ++crossings;
      }
      if (crossings < 2) continue;
      colBegin = std::max(clip.x0, CeilIndex(left - 0.5f));
      colEnd = std::min(clip.x1, CeilIndex(right - 0.5f));
      if (colBegin >= colEnd) continue;
    }

    uint32_t* out = pixels_.data() + size_t(row) * size_t(width_);
    const float xc = float(colBegin) + 0.5f;
    // Tested first because AddSpan serves pieces with and without a texture. It gets the float
    // planes, so the fixed-point fields of the span stay zero.
    if (blendMode_ == BlendMode::Additive) {
      const pixels::Span span{out,     colBegin, colEnd, 0,   0,   0,  0,
                              texBase, texPitch, tx0,    ty0, tx1, ty1};
      pixels::AddSpan(span, surface != nullptr, u, v, channel, yc);
      continue;
    }
    if (surface == nullptr) {
      pixels::FillFlatSpan(out, colBegin, colEnd, flatColor ? &a.color : nullptr, channel, yc,
                           opaque_);
      continue;
    }
    // Each row starts afresh from the plane, so the rounding of du and dv builds up only along one
    // row: at most half a step per pixel, under 0.01 texel after 1000 pixels.
    const int32_t su = ToFixed(u.At(xc, yc));
    const int32_t sv = ToFixed(v.At(xc, yc));
    const pixels::Span span{out,     colBegin, colEnd, su,  sv,  du, dv,
                            texBase, texPitch, tx0,    ty0, tx1, ty1};
    // White at full alpha leaves texels as they are, white at alpha 128 changes only their alpha,
    // and other colours need every channel. The tint is a template argument, so the choice is made
    // once per span and not per pixel.
    if (!flatColor) {
      pixels::DrawSpanGradient(span, channel, yc);
    } else if (a.color == Color4B(255, 255, 255, 255)) {
      pixels::DrawTexturedSpan<Tint::None>(span, a.color, opaque_, columns_);
    } else if (a.color.r == 255 && a.color.g == 255 && a.color.b == 255) {
      pixels::DrawTexturedSpan<Tint::AlphaOnly>(span, a.color, opaque_, columns_);
    } else {
      pixels::DrawTexturedSpan<Tint::Full>(span, a.color, opaque_, columns_);
    }
  }
}

std::shared_ptr<Texture> SoftwareRenderer::ReadPixels() const {
  ApplyClear();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < height_; ++y) {
    // Copied row by row because the surface's pitch may be larger than four bytes times the width.
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                pixels_.data() + size_t(y) * size_t(width_), size_t(width_) * 4);
  }
  return Texture::FromSurface(surface);
}

bool SoftwareRenderer::SavePng(const std::string& path) const {
  const auto frame = ReadPixels();
  // IMG_SavePNG returns zero on success. A failed copy ends in the same log line.
  if (frame == nullptr || IMG_SavePNG(frame->GetSurface(), path.c_str()) != 0) {
    Log("SoftwareRenderer: cannot save %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace tev
