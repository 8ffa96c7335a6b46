// A node that shows one sprite frame: a whole image file or a frame of a sheet. The frame is
// stretched over the content size (which starts as the frame's untrimmed size), can be
// flipped, and is tinted by the displayed colour and opacity. A sprite whose image cannot be
// found logs one line and stays empty: it has a size of zero and draws nothing.
#pragma once

#include <string>

#include "engine/base/Node.h"
#include "engine/render/SpriteFrame.h"

namespace tev {

class Sprite : public Node {
 public:
  static Sprite* Create();
  // An image file under the assets root, else the sprite frame of that name.
  static Sprite* Create(const std::string& fileOrFrameName);
  static Sprite* CreateWithSpriteFrameName(const std::string& frameName);
  static Sprite* CreateWithSpriteFrame(SpriteFrame* frame);

  const char* GetKind() const override { return "Sprite"; }

  // Changing the frame also resets the content size to the new frame's size.
  void SetSpriteFrame(SpriteFrame* frame);
  void SetSpriteFrame(const std::string& frameName);
  // An image file, else a frame of that name, as Create does.
  void SetTexture(const std::string& fileOrFrameName);
  SpriteFrame* GetSpriteFrame() const { return frame_.Get(); }
  // The name of the frame shown (what it was asked for by, else the frame's own name; empty
  // when there is none).
  const std::string& GetSpriteFrameName() const;

  void SetFlippedX(bool flipped) { flippedX_ = flipped; }
  void SetFlippedY(bool flipped) { flippedY_ = flipped; }
  bool IsFlippedX() const { return flippedX_; }
  bool IsFlippedY() const { return flippedY_; }

  Ref* GetAnimationFrame() const override { return frame_.Get(); }
  void SetAnimationFrame(Ref* frame) override;

  void Draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Sprite();
  void ApplyFrame(SpriteFramePtr frame, const std::string& name);
  // The frame's picture over the content box, taking its pixels from `texture` (the frame's
  // own, or a same-sized variant of it).
  void DrawPicture(Renderer& renderer, const AffineTransform& nodeToWorld,
                   const SpriteFrame& frame);

 private:
  SpriteFramePtr frame_;
  std::string frameName_;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace tev
