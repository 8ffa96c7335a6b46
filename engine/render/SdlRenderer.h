// The SDL2 backend of the renderer for windows: SDL's own (usually GPU) renderer. The design
// surface lands on the window as the director's fit says (in a desktop window: its own shape,
// centred, black borders), y flipped so that design y grows upwards; nothing is drawn on the
// borders. Offscreen drawing is SoftwareRenderer's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ViewFit.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureUploads.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace tev {

class SdlRenderer final : public Renderer {
 public:
  // Draws into `window` (not owned; it must outlive the renderer). Null when SDL has no
  // accelerated renderer for it, or SDL_RENDER_DRIVER names its software one (the reason is
  // logged): that one is far slower than SoftwareWindowRenderer and cannot draw every piece.
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window);
  ~SdlRenderer() override;

  void BeginFrame(Color4B clearColor) override;
  void EndFrame() override;
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                     const uint16_t* indices, int indexCount) override;
  void SetBlendMode(BlendMode mode) override { blendMode_ = mode; }
  void PushClipRect(const Rect& worldRect) override;
  void PopClipRect() override;
  bool Prepare(const Texture& texture) override { return uploads_.Prepare(texture, frame_); }
  void PrepareLater(const Texture& texture) override { uploads_.Prepare(texture, frame_); }
  bool WasDrawnLately(const Texture& texture) const override {
    return uploads_.WasDrawnLately(texture, frame_);
  }
  // Read back from the uploaded copy when the picture's own pixels are not in memory.
  std::shared_ptr<Texture> CopyTextureRect(const Texture& texture, int x, int y, int w, int h,
                                           bool grey) override;

 private:
  explicit SdlRenderer(SDL_Renderer* renderer);
  void ApplyClip();

  SDL_Renderer* renderer_;
  ViewFit fit_;  // of this frame's output pixels
  uint64_t frame_ = 0;
  BlendMode blendMode_ = BlendMode::Alpha;
  std::vector<Rect> clipStack_;  // world rects, already intersected
  TextureUploads uploads_;
  std::vector<SDL_Vertex> vertexBuffer_;
  std::vector<int> indexBuffer_;
};

}  // namespace tev
