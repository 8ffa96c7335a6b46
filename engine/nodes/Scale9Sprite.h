// A sprite frame cut into nine slices by its cap insets, so that resizing stretches only the
// middle row and column and the corners keep their size: panels and plates of any size from
// one small picture. With 9-slicing off it draws like a plain sprite. The grey state draws
// the picture in grey (a disabled button).
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace tev {

class Scale9Sprite : public Sprite {
 public:
  enum class State { Normal, Gray };

  static Scale9Sprite* Create();
  // An image file, else a sprite frame of that name; insets default to the middle third.
  static Scale9Sprite* Create(const std::string& fileOrFrameName);
  static Scale9Sprite* CreateWithSpriteFrameName(const std::string& frameName);

  const char* GetKind() const override { return "Scale9Sprite"; }

  // Insets in the picture's pixels: left, bottom, and the stretched middle's size (the
  // middle rectangle of the picture). An empty rectangle means the middle third.
  void SetCapInsets(const Rect& middle) { capInsets_ = middle; }
  Rect GetCapInsets() const;
  void SetScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
  bool IsScale9Enabled() const { return scale9Enabled_; }
  // The size the nine slices fill (the content size).
  void SetPreferredSize(Size size) { SetContentSize(size); }
  Size GetPreferredSize() const { return GetContentSize(); }
  void SetState(State state) { state_ = state; }
  State GetState() const { return state_; }

  void Draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Scale9Sprite() = default;

 private:
  Rect capInsets_;
  bool scale9Enabled_ = true;
  State state_ = State::Normal;
};

}  // namespace tev
