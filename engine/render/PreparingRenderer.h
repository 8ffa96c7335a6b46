// A renderer that draws nothing: it asks another one to prepare every picture that a tree
// would draw, so a scene about to be shown can have its pictures ready for its first frame.
#pragma once

#include "engine/render/Renderer.h"

namespace tev {

class PreparingRenderer final : public Renderer {
 public:
  explicit PreparingRenderer(Renderer& target) : target_(target) {}

  // True when every picture asked about so far is ready.
  bool AllReady() const { return ready_; }

  void BeginFrame(Color4B) override {}
  void EndFrame() override {}
  void DrawTriangles(const Texture* texture, const Vertex*, int, const uint16_t*, int) override {
    if (texture != nullptr) Prepare(*texture);
  }
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}
  bool Prepare(const Texture& texture) override {
    if (!target_.Prepare(texture)) ready_ = false;
    return ready_;
  }
  bool WasDrawnLately(const Texture& texture) const override {
    return target_.WasDrawnLately(texture);
  }
  void PrepareLater(const Texture& texture) override { target_.PrepareLater(texture); }
  // Nothing is copied while only looking: the real draw makes the copy.
  std::shared_ptr<Texture> CopyTextureRect(const Texture&, int, int, int, int, bool) override {
    return nullptr;
  }

 private:
  Renderer& target_;
  bool ready_ = true;
};

}  // namespace tev
