// Draws the keyboard focus over a window's frames: a renderer that passes everything to the
// window's own and, at the end of each frame, outlines the focused button. Only the window
// draws it; screenshots draw the scene offscreen without it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/render/Renderer.h"

namespace tev::desktop {

class FocusRing final : public Renderer {
 public:
  // `focusBox` answers the focused button's world box, or nothing to draw no ring.
  FocusRing(Renderer& window, std::function<std::optional<Rect>()> focusBox)
      : window_(window), focusBox_(std::move(focusBox)) {}

  void BeginFrame(Color4B clearColor) override { window_.BeginFrame(clearColor); }
  void EndFrame() override;
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                     const uint16_t* indices, int indexCount) override {
    window_.DrawTriangles(texture, vertices, vertexCount, indices, indexCount);
  }
  void SetBlendMode(BlendMode mode) override { window_.SetBlendMode(mode); }
  void PushClipRect(const Rect& worldRect) override { window_.PushClipRect(worldRect); }
  void PopClipRect() override { window_.PopClipRect(); }
  // What the window's renderer keeps of its pictures is asked of it: uploads ahead of a scene,
  // what it drew lately, copies read back from the GPU.
  bool Prepare(const Texture& texture) override { return window_.Prepare(texture); }
  void PrepareLater(const Texture& texture) override { window_.PrepareLater(texture); }
  bool WasDrawnLately(const Texture& texture) const override {
    return window_.WasDrawnLately(texture);
  }
  std::shared_ptr<Texture> CopyTextureRect(const Texture& texture, int x, int y, int w, int h,
                                           bool grey) override {
    return window_.CopyTextureRect(texture, x, y, w, h, grey);
  }

 private:
  void DrawFrame(const Rect& outer, float width, Color4B color);

  Renderer& window_;
  std::function<std::optional<Rect>()> focusBox_;
};

}  // namespace tev::desktop
