/*
 * Shows one sprite frame, stretched to the node's content size. The public setters find a frame
 * and pass it through ApplyFrame, which also resets the size, while animation steps bypass it to
 * keep the size. Drawing maps the trimmed picture back into its untrimmed box, scales that box to
 * the content size and applies the flips.
 */
#include "engine/nodes/Sprite.h"

#include "engine/nodes/DrawColor.h"
#include "engine/platform/Log.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SpriteFrameCache.h"

namespace tev {

Sprite::Sprite() {
  SetAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::Create() {
  return InitAndAutorelease(new Sprite());
}

Sprite* Sprite::Create(const std::string& fileOrFrameName) {
  Sprite* sprite = Create();
  if (sprite != nullptr) sprite->SetTexture(fileOrFrameName);
  return sprite;
}

Sprite* Sprite::CreateWithSpriteFrameName(const std::string& frameName) {
  Sprite* sprite = Create();
  if (sprite != nullptr) sprite->SetSpriteFrame(frameName);
  return sprite;
}

Sprite* Sprite::CreateWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = Create();
  if (sprite != nullptr) sprite->SetSpriteFrame(frame);
  return sprite;
}

// A size set earlier is lost here: the node takes the frame's untrimmed size, or zero without a
// frame.
void Sprite::ApplyFrame(SpriteFramePtr frame, const std::string& name) {
  frame_ = std::move(frame);
  frameName_ = name;
  SetContentSize(frame_ ? frame_->GetOriginalSize() : Size());
}

void Sprite::SetSpriteFrame(SpriteFrame* frame) {
  ApplyFrame(frame, "");
}

const std::string& Sprite::GetSpriteFrameName() const {
  // The result is a reference, so the empty name has to outlive the call.
  static const std::string none;
  // The requested name comes first, even if its look-up failed and there is no frame.
  if (!frameName_.empty()) return frameName_;
  return frame_ ? frame_->GetName() : none;
}

void Sprite::SetSpriteFrame(const std::string& frameName) {
  SpriteFramePtr frame = SpriteFrameCache::GetInstance().GetSpriteFrameByName(frameName);
  if (!frame) Log("Sprite: no sprite frame \"%s\"", frameName.c_str());
  // A failed look-up still goes through, which removes the old picture instead of leaving it on
  // show.
  ApplyFrame(frame, frameName);
}

void Sprite::SetTexture(const std::string& fileOrFrameName) {
  SpriteFramePtr frame = SpriteFrameCache::GetInstance().GetFrameFromFileOrName(fileOrFrameName);
  if (!frame) Log("Sprite: no image or sprite frame \"%s\"", fileOrFrameName.c_str());
  ApplyFrame(frame, fileOrFrameName);
}

void Sprite::SetAnimationFrame(Ref* frame) {
  // Frame animations keep the size the sprite was given (a resized flag stays resized).
  if (auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame)) {
    const Size size = GetContentSize();
    frame_ = spriteFrame;
    // Without this, GetSpriteFrameName would go on reporting the name set before the animation.
    frameName_.clear();
    SetContentSize(size);
  }
}

void Sprite::Draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (frame_) DrawPicture(renderer, nodeToWorld, *frame_);
}

// The frame is a parameter so that Scale9Sprite can draw its grey one without replacing the
// sprite's own.
void Sprite::DrawPicture(Renderer& renderer, const AffineTransform& nodeToWorld,
                         const SpriteFrame& frame) {
  const Texture* texture = frame.GetTexture().get();
  if (texture == nullptr) return;
  const Size original = frame.GetOriginalSize();
  const Size content = GetContentSize();
  // Guards the two divisions below.
  if (original.width <= 0 || original.height <= 0) return;
  const float sx = content.width / original.width;
  const float sy = content.height / original.height;

  // The trimmed picture sits inside the untrimmed box, shifted by the frame's offset.
  const Size trimmed = frame.GetRect().size;
  // With an original width of 100, a trimmed width of 60 and an offset of 5, x0 is 25; at a
  // content width of 200 the picture lies from 50 to 170.
  const float x0 = (original.width - trimmed.width) * 0.5f + frame.GetOffset().x;
  const float y0 = (original.height - trimmed.height) * 0.5f + frame.GetOffset().y;
  Rect local(x0 * sx, y0 * sy, trimmed.width * sx, trimmed.height * sy);
  // The position is mirrored too, since trimming may leave the picture off centre: 50 to 170 in a
  // box of 200 becomes 30 to 150.
  if (flippedX_) local.origin.x = content.width - local.MaxX();
  if (flippedY_) local.origin.y = content.height - local.MaxY();

  Rect image(0, 0, trimmed.width, trimmed.height);
  // Flipping mirrors the picture inside its box: swap the picture's edges.
  if (flippedX_) image = Rect(image.MaxX(), image.MinY(), -image.size.width, image.size.height);
  // A picture 60 by 40 flipped only vertically becomes (0, 40, 60, -40), read from the opposite
  // edge by its negative height.
  if (flippedY_) image = Rect(image.MinX(), image.MaxY(), image.size.width, -image.size.height);

  thread_local QuadBatch batch;  // keeps its buffers between draws
  batch.Begin(renderer, texture, nodeToWorld, DrawColor(*this));
  batch.AddFrameRect(frame, local, image);
  batch.Flush();
}

}  // namespace tev
