// The offscreen renderer: draws into RGBA pixels in memory with its own rasteriser, for
// headless runs, screenshots and tests. No display, no GPU, the same pixels on every machine.
// Triangles are filled by pixel centres with a half-open rule (shared edges are drawn once,
// so the two halves of a translucent quad do not overlap), textures are sampled at the
// nearest texel inside the piece's texture rectangle, blending is straight alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelSpans.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace tev {

class SoftwareRenderer final : public Renderer {
 public:
  // Null when the size is not positive.
  static std::unique_ptr<SoftwareRenderer> Create(int pixelsWide, int pixelsHigh,
                                                  Size designSize = {720, 1280});

  void BeginFrame(Color4B clearColor) override;
  void EndFrame() override;
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                     const uint16_t* indices, int indexCount) override;
  void SetBlendMode(BlendMode mode) override { blendMode_ = mode; }
  void PushClipRect(const Rect& worldRect) override;
  void PopClipRect() override;

  // With false, pictures whose pixels were not in memory are decoded for the frame and given
  // back at its end: a screenshot of a window, whose renderer has its own copy.
  void SetKeepsDecodedPixels(bool keeps) { keepsDecoded_ = keeps; }

  // The frame so far as a new texture, or saved as PNG (false, logged, when it cannot be).
  std::shared_ptr<Texture> ReadPixels() const;
  bool SavePng(const std::string& path) const;

  // The frame so far: rows of RGBA pixels, GetPixelsWide() each, top row first.
  const uint32_t* GetPixels() const {
    ApplyClear();
    return pixels_.data();
  }

  Size GetDesignSize() const { return designSize_; }
  int GetPixelsWide() const { return width_; }
  int GetPixelsHigh() const { return height_; }
  // Draw calls since BeginFrame, for benchmarks.
  int GetDrawCallCount() const { return drawCalls_; }

 private:
  struct Point {
    float x, y;  // pixels, y down
    float u, v;  // texels
    Color4B color;
  };
  struct PixelRect {
    int x0, y0, x1, y1;  // half-open
  };

  SoftwareRenderer(int pixelsWide, int pixelsHigh, Size designSize);
  // A triangle, or a parallelogram given by its four corners in order.
  void FillPolygon(const Texture* texture, const Point* corners, int count);
  PixelRect ClipInPixels(const Rect& worldRect) const;
  // The clear of BeginFrame waits for the first draw, so that a frame whose first piece
  // paints every pixel opaque (a full-screen background) is not written twice.
  void ApplyClear() const;

  int width_;
  int height_;
  Size designSize_;
  float scaleX_;
  float scaleY_;
  mutable std::vector<uint32_t> pixels_;  // RGBA bytes in memory order
  mutable bool clearPending_ = false;
  uint32_t clearPixel_ = 0;
  std::vector<PixelRect> clipStack_;
  pixels::ColumnCache columns_;
  BlendMode blendMode_ = BlendMode::Alpha;
  bool opaque_ = true;  // cleared opaque: every pixel stays opaque, blending gets simpler
  int drawCalls_ = 0;
  bool keepsDecoded_ = true;
  std::vector<const Texture*> decoded_;  // this frame's, to give back at its end
};

}  // namespace tev
