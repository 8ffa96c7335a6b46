// The drawing interface the node tree renders through. A backend (SDL2 window or offscreen
// surface) implements it; the tree itself never names SDL. Everything arrives in world
// design units (720 x 1280, origin bottom-left); the backend maps that onto its pixels.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace tev {

struct Vertex {
  Vec2 position;  // world design units
  Vec2 uv;        // texture coordinates 0..1, origin top-left of the texture
  Color4B color;  // multiplied with the texel; alpha is straight (not premultiplied)
};

// How drawn pixels combine with what is beneath: straight-alpha "over", or added light
// (glows and sparks of effects).
enum class BlendMode { Alpha, Additive };

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void BeginFrame(Color4B clearColor) = 0;
  virtual void EndFrame() = 0;

  // Indexed triangles; a null texture draws flat colour.
  virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                             const uint16_t* indices, int indexCount) = 0;

  // Applies to the draws that follow, until the next call; every frame begins with Alpha, and
  // a node that changes it sets Alpha again before its Draw returns.
  virtual void SetBlendMode(BlendMode mode) { (void)mode; }

  // Clipping by axis-aligned rectangles in world units; a push intersects with the current clip.
  virtual void PushClipRect(const Rect& worldRect) = 0;
  virtual void PopClipRect() = 0;

  // `texture` is about to be drawn: a backend that uploads pictures gets it ready over the
  // next frames (decoded aside, uploaded a part per frame). False while it is not ready; a
  // backend that draws from memory always is.
  virtual bool Prepare(const Texture& texture) {
    (void)texture;
    return true;
  }

  // Whether `texture` was drawn within the last second: a backend that keeps its own copies of
  // pictures knows (what a change of pictures should have ready first); one that draws from
  // memory says no.
  virtual bool WasDrawnLately(const Texture& texture) const {
    (void)texture;
    return false;
  }

  // `texture` may be drawn soon (a popup's picture): got ready like Prepare, but nothing
  // waits for it, and a backend that gives back pictures not drawn for a while keeps it.
  virtual void PrepareLater(const Texture& texture) { (void)texture; }

  // A copy in memory of `w` x `h` pixels of `texture` at `x, y` (top-left origin), greyed
  // when `grey`; null when they cannot be had. A backend that keeps a picture only where it
  // draws reads it back from there, so the picture is not decoded again.
  virtual std::shared_ptr<Texture> CopyTextureRect(const Texture& texture, int x, int y, int w,
                                                   int h, bool grey) {
    return texture.CopyRect(x, y, w, h, grey);
  }
};

}  // namespace tev
