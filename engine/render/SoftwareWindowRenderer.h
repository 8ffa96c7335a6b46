// Windows without an accelerated renderer: frames are drawn by the offscreen renderer at the
// size the director's fit gives the design area on the window's surface, and copied there at
// the end of each frame, the borders around it filled with the clear colour.
#pragma once

#include <memory>

#include "engine/base/ViewFit.h"
#include "engine/render/SoftwareRenderer.h"

struct SDL_Window;

namespace tev {

class SoftwareWindowRenderer final : public Renderer {
 public:
  // Null (logged) when the window has no surface to draw on.
  static std::unique_ptr<SoftwareWindowRenderer> Create(SDL_Window* window);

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
  explicit SoftwareWindowRenderer(SDL_Window* window) : window_(window) {}
  bool FitWindow();

  SDL_Window* window_;  // not owned
  ViewFit fit_;         // on the window's surface
  Color4B clearColor_;
  std::unique_ptr<SoftwareRenderer> frame_;
};

}  // namespace tev
