// A named picture: a rectangle of a texture (a sheet or a whole image), possibly trimmed of
// its transparent border and possibly stored turned 90 degrees clockwise in the sheet.
#pragma once

#include <memory>

#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace tev {

struct SpriteFrame {
  std::shared_ptr<Texture> texture;
  // Where the trimmed picture sits in the texture: pixels, top-left origin. The size is the
  // picture's own (upright) size; a rotated frame covers height x width pixels of the sheet.
  Rect rect;
  bool rotated = false;
  // Centre of the trimmed picture relative to the centre of the untrimmed one, pixels, y up.
  Vec2 offset;
  // The untrimmed size: the content size of a sprite showing this frame.
  Size originalSize;

  // The whole of `texture`.
  static std::shared_ptr<const SpriteFrame> WholeTexture(std::shared_ptr<Texture> texture);
};

using SpriteFramePtr = std::shared_ptr<const SpriteFrame>;

}  // namespace tev
