// Windows without an accelerated renderer: frames are drawn by the offscreen renderer at the
// window's pixel size and copied onto the window's surface at the end of each frame.
#pragma once

#include <memory>

#include "engine/render/SoftwareRenderer.h"

struct SDL_Window;

namespace tev {

class SoftwareWindowRenderer final : public Renderer {
 public:
  // Null (logged) when the window has no surface to draw on.
  static std::unique_ptr<SoftwareWindowRenderer> Create(SDL_Window* window,
                                                        Size designSize = {720, 1280});

  void BeginFrame(Color4B clearColor) override;
  void EndFrame() override;
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                     const uint16_t* indices, int indexCount) override {
    frame_->DrawTriangles(texture, vertices, vertexCount, indices, indexCount);
  }
  void SetBlendMode(BlendMode mode) override { frame_->SetBlendMode(mode); }
  void PushClipRect(const Rect& worldRect) override { frame_->PushClipRect(worldRect); }
  void PopClipRect() override { frame_->PopClipRect(); }

 private:
  SoftwareWindowRenderer(SDL_Window* window, Size designSize)
      : window_(window), designSize_(designSize) {}
  bool FitWindow();

  SDL_Window* window_;  // not owned
  Size designSize_;
  std::unique_ptr<SoftwareRenderer> frame_;
};

}  // namespace tev
