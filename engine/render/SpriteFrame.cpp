#include "engine/render/SpriteFrame.h"

namespace tev {

std::shared_ptr<const SpriteFrame> SpriteFrame::WholeTexture(std::shared_ptr<Texture> texture) {
  if (texture == nullptr) return nullptr;
  auto frame = std::make_shared<SpriteFrame>();
  const Size size = texture->GetContentSize();
  frame->rect = Rect({0, 0}, size);
  frame->originalSize = size;
  frame->texture = std::move(texture);
  return frame;
}

}  // namespace tev
