// Quads of one texture and one colour, transformed to world units and sent to the renderer in
// a single call: a sprite is one quad, a 9-slice nine, a label one per glyph.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace tev {

// Texture coordinates of a point of a frame's upright picture (pixels, top-left origin),
// following the frame into its sheet, turned or not.
Vec2 FrameUv(const SpriteFrame& frame, Vec2 imagePoint);

class QuadBatch {
 public:
  // A null texture draws flat colour.
  void Begin(Renderer& renderer, const Texture* texture, const AffineTransform& nodeToWorld,
             Color4B color);

  // Corners in node space and their texture coordinates, each in the order bottom-left,
  // bottom-right, top-right, top-left.
  void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4]);
  // `local` (node space, y up) showing `imageRect` of the frame's picture (pixels, y down).
  void AddFrameRect(const SpriteFrame& frame, const Rect& local, const Rect& imageRect);
  // `local` filled with the batch colour.
  void AddFlatRect(const Rect& local);

  // Draws what was added (nothing when empty) and starts over.
  void Flush();

  bool Empty() const { return indices_.empty(); }

 private:
  Renderer* renderer_ = nullptr;
  const Texture* texture_ = nullptr;
  AffineTransform transform_;
  Color4B color_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
};

}  // namespace tev
