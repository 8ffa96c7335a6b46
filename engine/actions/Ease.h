// Eases reshape the progress of the action they wrap: in (slow start), out (slow end) and
// in-out with a rate, sine curves, and elastic out (overshoots and settles, one swing per
// period). Every ease maps 0 to 0 and 1 to 1 exactly, so end values stay exact.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace tev {

// The curves on their own, for code that animates without an action.
namespace ease {
float In(float t, float rate);
float Out(float t, float rate);
float InOut(float t, float rate);
float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float ElasticOut(float t, float period);
}  // namespace ease

class ActionEase : public ActionInterval {
 public:
  void StartWithTarget(Node* target) override;
  void Stop() override;
  void Update(float progress) override;

 protected:
  explicit ActionEase(ActionInterval* inner);
  virtual float Shape(float t) const = 0;

 private:
  RefPtr<ActionInterval> inner_;
};

class EaseIn : public ActionEase {
 public:
  static EaseIn* Create(ActionInterval* action, float rate);

 private:
  EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
  float Shape(float t) const override { return ease::In(t, rate_); }
  float rate_;
};

class EaseOut : public ActionEase {
 public:
  static EaseOut* Create(ActionInterval* action, float rate);

 private:
  EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
  float Shape(float t) const override { return ease::Out(t, rate_); }
  float rate_;
};

class EaseInOut : public ActionEase {
 public:
  static EaseInOut* Create(ActionInterval* action, float rate);

 private:
  EaseInOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
  float Shape(float t) const override { return ease::InOut(t, rate_); }
  float rate_;
};

class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* Create(ActionInterval* action);

 private:
  explicit EaseSineIn(ActionInterval* action) : ActionEase(action) {}
  float Shape(float t) const override { return ease::SineIn(t); }
};

class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* Create(ActionInterval* action);

 private:
  explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
  float Shape(float t) const override { return ease::SineOut(t); }
};

class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* Create(ActionInterval* action);

 private:
  explicit EaseSineInOut(ActionInterval* action) : ActionEase(action) {}
  float Shape(float t) const override { return ease::SineInOut(t); }
};

class EaseElasticOut : public ActionEase {
 public:
  static EaseElasticOut* Create(ActionInterval* action, float period = 0.3f);

 private:
  EaseElasticOut(ActionInterval* action, float period) : ActionEase(action), period_(period) {}
  float Shape(float t) const override { return ease::ElasticOut(t, period_); }
  float period_;
};

}  // namespace tev
