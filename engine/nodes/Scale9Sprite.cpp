/*
 * Draws a sprite frame as up to nine quads, so that its corners keep their size while the middle
 * row and column stretch to fill the content size. Draw picks the normal or grey frame, then
 * either hands it to the plain sprite drawing or cuts it at the cap insets, pairing node-space
 * edges with picture edges.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/nodes/DrawColor.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/TextureCache.h"

namespace tev {

Scale9Sprite* Scale9Sprite::Create() {
  return InitAndAutorelease(new Scale9Sprite());
}

Scale9Sprite* Scale9Sprite::Create(const std::string& fileOrFrameName) {
  Scale9Sprite* sprite = Create();
  if (sprite != nullptr) sprite->SetTexture(fileOrFrameName);
  return sprite;
}

Scale9Sprite* Scale9Sprite::CreateWithSpriteFrameName(const std::string& frameName) {
  Scale9Sprite* sprite = Create();
  if (sprite != nullptr) sprite->SetSpriteFrame(frameName);
  return sprite;
}

Rect Scale9Sprite::GetCapInsets() const {
  // Both sides must be positive for the set insets to count. Otherwise a 90 by 60 picture gives
  // (30, 20, 30, 20), and no frame gives all zeros.
  if (capInsets_.size.width > 0 && capInsets_.size.height > 0) return capInsets_;
  const Size size = GetSpriteFrame() ? GetSpriteFrame()->GetRect().size : Size();
  return {size.width / 3, size.height / 3, size.width / 3, size.height / 3};
}

void Scale9Sprite::Draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (GetSpriteFrame() == nullptr || GetSpriteFrame()->GetTexture() == nullptr) return;
  const SpriteFramePtr shown =
      state_ == State::Gray
          ? TextureCache::GetInstance().GetGreyFrame(SpriteFramePtr(GetSpriteFrame()), renderer)
          : SpriteFramePtr(GetSpriteFrame());
  // The pointer is valid only while shown holds the frame, which is until the end of this draw.
  const SpriteFrame* frame = shown.Get();
  if (!scale9Enabled_) {
    DrawPicture(renderer, nodeToWorld, *frame);
    return;
  }

  // Slices are cut from the trimmed picture; 9-slice pictures are not trimmed in practice.
  const Size picture = frame->GetRect().size;
  const Size content = GetContentSize();
  const Rect middle = GetCapInsets();
  // The left border is clamped first and the right one gets at most what remains, so the columns
  // cannot overlap. In a picture 60 wide, a middle from 50 to 80 gives left 50 and right 0.
  const float left = std::clamp(middle.MinX(), 0.0f, picture.width);
  const float right = std::clamp(picture.width - middle.MaxX(), 0.0f, picture.width - left);
  const float bottom = std::clamp(middle.MinY(), 0.0f, picture.height);
  const float top = std::clamp(picture.height - middle.MaxY(), 0.0f, picture.height - bottom);
  // A box smaller than its corners shrinks the corners in proportion.
  const float kx =
      left + right > content.width && left + right > 0 ? content.width / (left + right) : 1;
  const float ky =
      bottom + top > content.height && bottom + top > 0 ? content.height / (bottom + top) : 1;

  // With borders of 20 and 20, a box 100 wide has edges 0, 20, 80, 100; a box 30 wide has kx 0.75
  // and edges 0, 15, 15, 30, and its empty middle column is skipped below.
  const float xs[4] = {0, left * kx, content.width - right * kx, content.width};
  const float ys[4] = {0, bottom * ky, content.height - top * ky, content.height};
  // Picture columns left to right and rows bottom to top (pixels, picture y down).
  const float us[4] = {0, left, picture.width - right, picture.width};
  // For a picture 60 high with bottom 20 and top 10 this is 60, 40, 10, 0, so each row's upper
  // edge is the next entry.
  const float vs[4] = {picture.height, picture.height - bottom, top, 0};

  thread_local QuadBatch batch;
  batch.Begin(renderer, frame->GetTexture().get(), nodeToWorld, DrawColor(*this));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect local(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
      if (local.size.width <= 0 || local.size.height <= 0) continue;
      const Rect image(us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]);
      batch.AddFrameRect(*frame, local, image);
    }
  }
  batch.Flush();
}

}  // namespace tev
