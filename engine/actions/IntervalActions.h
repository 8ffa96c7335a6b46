// Actions that change one property of their node over their duration: move, scale, fade,
// rotate, jump, tint, and the plain delay. "To" actions go from the value found at start to the
// given one; "By" actions add to the value found at start. The last update sets the end value
// exactly.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace tev {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* Create(float duration, Vec2 position);
  void StartWithTarget(Node* target) override;
  void Update(float progress) override;

 protected:
  MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}
  Vec2 start_;
  Vec2 end_;
};

class MoveBy : public MoveTo {
 public:
  static MoveBy* Create(float duration, Vec2 delta);
  void StartWithTarget(Node* target) override;

 private:
  MoveBy(float duration, Vec2 delta) : MoveTo(duration, delta), delta_(delta) {}
  Vec2 delta_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* Create(float duration, float scale) { return Create(duration, scale, scale); }
  static ScaleTo* Create(float duration, float scaleX, float scaleY);
  void StartWithTarget(Node* target) override;
  void Update(float progress) override;

 protected:
  ScaleTo(float duration, float scaleX, float scaleY)
      : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
  float startX_ = 1, startY_ = 1;
  float endX_, endY_;
};

// Multiplies the scale found at start.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* Create(float duration, float factor) { return Create(duration, factor, factor); }
  static ScaleBy* Create(float duration, float factorX, float factorY);
  void StartWithTarget(Node* target) override;

 private:
  ScaleBy(float duration, float factorX, float factorY)
      : ScaleTo(duration, factorX, factorY), factorX_(factorX), factorY_(factorY) {}
  float factorX_, factorY_;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* Create(float duration, uint8_t opacity);
  void StartWithTarget(Node* target) override;
  void Update(float progress) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
  uint8_t start_ = 255;
  uint8_t end_;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* Create(float duration);

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* Create(float duration);

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Turns the short way round (at most 180 degrees) to the given clockwise angle.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* Create(float duration, float degrees);
  void StartWithTarget(Node* target) override;
  void Update(float progress) override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  float start_ = 0;
  float end_;
  float delta_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* Create(float duration, float degrees);
  void StartWithTarget(Node* target) override;
  void Update(float progress) override;

 private:
  RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
  float start_ = 0;
  float delta_;
};

// Moves by `delta` while hopping `jumps` times, each hop `height` above the straight path.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* Create(float duration, Vec2 delta, float height, int jumps);
  void StartWithTarget(Node* target) override;
  void Update(float progress) override;

 protected:
  JumpBy(float duration, Vec2 delta, float height, int jumps)
      : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
  Vec2 start_;
  Vec2 delta_;
  float height_;
  int jumps_;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* Create(float duration, Vec2 position, float height, int jumps);
  void StartWithTarget(Node* target) override;

 private:
  JumpTo(float duration, Vec2 position, float height, int jumps)
      : JumpBy(duration, Vec2(), height, jumps), end_(position) {}
  Vec2 end_;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* Create(float duration, Color3B color);
  void StartWithTarget(Node* target) override;
  void Update(float progress) override;

 private:
  TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
  Color3B start_;
  Color3B end_;
};

// Waits; mostly a step of a sequence.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* Create(float duration);
  void Update(float progress) override { (void)progress; }

 private:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace tev
