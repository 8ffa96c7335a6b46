// A named picture: a rectangle of a texture (a sheet or a whole image), possibly trimmed of
// its transparent border and possibly stored turned 90 degrees clockwise in the sheet.
// Reference counted like nodes, so frame animations can carry frames as plain engine objects.
// A frame changes only when the picture set switches: it then shows the same picture from the
// new set, so the sprites and animations holding it need not know.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace tev {

class SpriteFrame;
using SpriteFramePtr = RefPtr<SpriteFrame>;

class SpriteFrame : public Ref {
 public:
  // `rect`: where the trimmed picture sits in the texture, pixels, top-left origin, in its
  // own (upright) size; a rotated frame covers height x width pixels of the sheet.
  // `offset`: centre of the trimmed picture relative to the untrimmed one's, pixels, y up.
  // `originalSize`: the untrimmed size, the content size of a sprite showing the frame.
  // `name`: what the frame is known by (its sheet key or image path), for dumps and logs.
  static SpriteFramePtr Make(std::shared_ptr<Texture> texture, const Rect& rect, bool rotated,
                             Vec2 offset, Size originalSize, std::string name = "");
  // The whole of `texture`; null for a null texture.
  static SpriteFramePtr WholeTexture(std::shared_ptr<Texture> texture, std::string name = "");

  const std::string& GetName() const { return name_; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  const Rect& GetRect() const { return rect_; }
  bool IsRotated() const { return rotated_; }
  Vec2 GetOffset() const { return offset_; }
  Size GetOriginalSize() const { return originalSize_; }

  // From now on shows `other`'s picture (texture, rectangle, turn and trim); the name stays.
  void ShowPictureOf(const SpriteFrame& other);

 private:
  SpriteFrame() = default;

  std::shared_ptr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
  std::string name_;
};

}  // namespace tev
