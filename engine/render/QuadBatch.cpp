#include "engine/render/QuadBatch.h"

namespace tev {

Vec2 FrameUv(const SpriteFrame& frame, Vec2 p) {
  const float tw = float(frame.texture->GetPixelsWide());
  const float th = float(frame.texture->GetPixelsHigh());
  const Vec2 sheet =
      frame.rotated
          // Turned 90 degrees clockwise: the picture's left column is the
          // region's top row, its bottom row the region's left column.
          ? Vec2(frame.rect.origin.x + frame.rect.size.height - p.y, frame.rect.origin.y + p.x)
          : Vec2(frame.rect.origin.x + p.x, frame.rect.origin.y + p.y);
  return {sheet.x / tw, sheet.y / th};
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
  for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices_.push_back(uint16_t(base + k));
}

void QuadBatch::AddFrameRect(const SpriteFrame& frame, const Rect& local, const Rect& image) {
  const Vec2 corners[4] = {{local.MinX(), local.MinY()},
                           {local.MaxX(), local.MinY()},
                           {local.MaxX(), local.MaxY()},
                           {local.MinX(), local.MaxY()}};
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
