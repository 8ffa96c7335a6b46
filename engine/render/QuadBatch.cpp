/*
 * Collects quads in one vertex list and one index list and hands them to the renderer as a single
 * indexed draw. Begin sets the target, texture, transform and colour and drops quads not yet
 * flushed, so a batch runs Begin, then adds, then Flush. Both rectangle methods work out corners
 * and texture coordinates and go through AddQuad, which transforms the positions at once. Flush
 * empties the lists but keeps the rest, so adding can go on after it.
 */
#include "engine/render/QuadBatch.h"

namespace tev {

Vec2 FrameUv(const SpriteFrame& frame, Vec2 p) {
  const Texture& texture = *frame.GetTexture();
  // The rectangle keeps the upright size even for a turned frame. With origin (100, 50) and size
  // 30 x 20, turned, picture point (0, 0) lands at (120, 50) and (30, 20) at (100, 80).
  const Rect& r = frame.GetRect();
  // Turned 90 degrees clockwise, the picture's left column is the region's top row and its
  // bottom row the region's left column.
  const Vec2 sheet = frame.IsRotated() ? Vec2(r.origin.x + r.size.height - p.y, r.origin.y + p.x)
                                       : Vec2(r.origin.x + p.x, r.origin.y + p.y);
  const Size size = texture.GetContentSize();
  return {sheet.x / size.width, sheet.y / size.height};
}

void QuadBatch::Begin(Renderer& renderer, const Texture* texture,
                      const AffineTransform& nodeToWorld, Color4B color) {
  renderer_ = &renderer;
  texture_ = texture;
  transform_ = nodeToWorld;
  color_ = color;
  vertices_.clear();
  indices_.clear();
}

void QuadBatch::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4]) {
  // 16-bit indices: draw what is there before they run out.
  if (vertices_.size() + 4 > 65535) Flush();
  const auto base = uint16_t(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({transform_.Apply(corners[i]), uvs[i], color_});
  // Two triangles sharing the diagonal from corner 0 to corner 2, an order SoftwareRenderer
  // recognises and fills as one piece. With base 4 they are 4 5 6 and 4 6 7.
  for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices_.push_back(uint16_t(base + k));
}

void QuadBatch::AddFrameRect(const SpriteFrame& frame, const Rect& local, const Rect& image) {
  const Vec2 corners[4] = {{local.MinX(), local.MinY()},
                           {local.MaxX(), local.MinY()},
                           {local.MaxX(), local.MaxY()},
                           {local.MinX(), local.MaxY()}};
  // Picture y runs down while node y runs up, so the bottom corners take the picture's MaxY.
  const Vec2 uvs[4] = {
      FrameUv(frame, {image.MinX(), image.MaxY()}), FrameUv(frame, {image.MaxX(), image.MaxY()}),
      FrameUv(frame, {image.MaxX(), image.MinY()}), FrameUv(frame, {image.MinX(), image.MinY()})};
  AddQuad(corners, uvs);
}

void QuadBatch::AddFlatRect(const Rect& local) {
  const Vec2 corners[4] = {{local.MinX(), local.MinY()},
                           {local.MaxX(), local.MinY()},
                           {local.MaxX(), local.MaxY()},
                           {local.MinX(), local.MaxY()}};
  const Vec2 uvs[4] = {};
  AddQuad(corners, uvs);
}

void QuadBatch::Flush() {
  if (!indices_.empty() && renderer_ != nullptr) {
    renderer_->DrawTriangles(texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                             int(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace tev
