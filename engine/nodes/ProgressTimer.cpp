/*
 * Draws a cut-out part of a sprite that is held by reference and never added as a child.
 * SetPercentage stores a clamped value, GetShownShare turns it into a fraction of the box, and
 * Draw applies that fraction to both the node's box and the frame's pixels, so the picture is
 * revealed and not squeezed.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>

#include "engine/nodes/DrawColor.h"
#include "engine/render/QuadBatch.h"

namespace tev {

ProgressTimer::ProgressTimer() {
  SetAnchorPoint({0.5f, 0.5f});
}

ProgressTimer* ProgressTimer::Create(Sprite* sprite) {
  ProgressTimer* timer = InitAndAutorelease(new ProgressTimer());
  if (timer != nullptr && sprite != nullptr) {
    timer->sprite_ = sprite;
    // The size is copied once; resizing the sprite later does not resize the bar.
    timer->SetContentSize(sprite->GetContentSize());
  }
  return timer;
}

void ProgressTimer::SetPercentage(float percentage) {
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressTimer::GetShownShare() const {
  const float alpha = percentage_ / 100.0f;
  // Along an axis that changes, the shown share is alpha, placed around the midpoint.
  const float w = 1.0f - std::clamp(changeRate_.x, 0.0f, 1.0f) * (1.0f - alpha);
  // At 25 percent a rate of 1 gives 0.25 of the axis, a rate of 0 all of it, and 0.5 gives 1 - 0.5
  // * 0.75 = 0.625.
  const float h = 1.0f - std::clamp(changeRate_.y, 0.0f, 1.0f) * (1.0f - alpha);
  // The midpoint splits the hidden rest: with w at 0.25, midpoint 0 starts at 0, 0.5 at 0.375 and
  // 1 at 0.75.
  const float x = std::clamp(midpoint_.x, 0.0f, 1.0f) * (1.0f - w);
  const float y = std::clamp(midpoint_.y, 0.0f, 1.0f) * (1.0f - h);
  return {x, y, w, h};
}

void ProgressTimer::Draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  SpriteFrame* frame = sprite_ ? sprite_->GetSpriteFrame() : nullptr;
  // Zero percent needs its own test, since with both change rates at 0 the share would still be
  // the whole box.
  if (frame == nullptr || frame->GetTexture() == nullptr || percentage_ <= 0) return;
  const Rect share = GetShownShare();
  const Size content = GetContentSize();
  const Size picture = frame->GetRect().size;
  const Rect local(share.MinX() * content.width, share.MinY() * content.height,
                   share.size.width * content.width, share.size.height * content.height);
  // Picture rows run downwards.
  const Rect image(share.MinX() * picture.width, (1.0f - share.MaxY()) * picture.height,
                   share.size.width * picture.width, share.size.height * picture.height);
  // The sprite is not in the tree; its own tint still counts.
  const Color4B color =
      Modulate(DrawColor(*this), Color4B(sprite_->GetColor(), sprite_->GetOpacity()));
  thread_local QuadBatch batch;
  batch.Begin(renderer, frame->GetTexture().get(), nodeToWorld, color);
  batch.AddFrameRect(*frame, local, image);
  batch.Flush();
}

}  // namespace tev
