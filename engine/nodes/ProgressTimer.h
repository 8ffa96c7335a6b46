// The bar progress display: shows a share of a sprite, from 0 to 100 percent. The midpoint is
// where the bar grows from (0: the left or bottom edge, 1: the right or top edge) and the
// change rate which axes it grows along ((1, 0): horizontally only).
#pragma once

#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace tev {

class ProgressTimer : public Node {
 public:
  enum class Type { Bar };

  // A missing sprite makes an empty display.
  static ProgressTimer* Create(Sprite* sprite);

  const char* GetKind() const override { return "ProgressTimer"; }

  void SetType(Type type) { type_ = type; }
  Type GetType() const { return type_; }
  void SetMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
  Vec2 GetMidpoint() const { return midpoint_; }
  void SetBarChangeRate(Vec2 rate) { changeRate_ = rate; }
  Vec2 GetBarChangeRate() const { return changeRate_; }
  // Clamped to 0..100.
  void SetPercentage(float percentage);
  float GetPercentage() const { return percentage_; }
  Sprite* GetSprite() const { return sprite_.Get(); }

  // The shown part of the sprite, in 0..1 of its box (origin bottom-left).
  Rect GetShownShare() const;

  void Draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ProgressTimer();

 private:
  RefPtr<Sprite> sprite_;
  Type type_ = Type::Bar;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 1};
  float percentage_ = 0;
};

}  // namespace tev
