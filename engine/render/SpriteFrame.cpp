/*
 * Builds reference-counted frames and lets one take over another's picture in place, so its
 * holders see the change without being told.
 */
#include "engine/render/SpriteFrame.h"

namespace tev {

SpriteFramePtr SpriteFrame::Make(std::shared_ptr<Texture> texture, const Rect& rect, bool rotated,
                                 Vec2 offset, Size originalSize, std::string name) {
  auto* frame = new SpriteFrame();
  frame->texture_ = std::move(texture);
  frame->rect_ = rect;
  frame->rotated_ = rotated;
  frame->offset_ = offset;
  frame->originalSize_ = originalSize;
  frame->name_ = std::move(name);
  SpriteFramePtr owner(frame);
  // The frame starts with one reference of its own and `owner` adds another; without this release
  // it would never be freed.
  frame->Release();  // the creator's reference; the pointer holds the frame now
  return owner;
}

void SpriteFrame::ShowPictureOf(const SpriteFrame& other) {
  texture_ = other.texture_;
  rect_ = other.rect_;
  rotated_ = other.rotated_;
  offset_ = other.offset_;
  originalSize_ = other.originalSize_;
}

SpriteFramePtr SpriteFrame::WholeTexture(std::shared_ptr<Texture> texture, std::string name) {
  if (texture == nullptr) return nullptr;
  // Read before the call below, whose arguments move `texture` away.
  const Size size = texture->GetContentSize();
  return Make(std::move(texture), Rect({0, 0}, size), false, {}, size, std::move(name));
}

}  // namespace tev
