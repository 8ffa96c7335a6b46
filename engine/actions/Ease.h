// Eases reshape the progress of the action they wrap: in (slow start), out (slow end) and
// in-out with a rate, sine curves, and elastic out (overshoots and settles, one swing per
// period). Every ease maps 0 to 0 and 1 to 1 exactly, so end values stay exact.
//
//   node->RunAction(EaseElasticOut::Create(ScaleTo::Create(0.5f, 1.0f), 0.3f));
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

// An action run along a curve; `parameter` is the curve's rate or period.
class ActionEase : public ActionInterval {
 public:
  using Curve = float (*)(float t, float parameter);
  static ActionEase* Create(ActionInterval* action, Curve curve, float parameter);

  void StartWithTarget(Node* target) override;
  void Stop() override;
  void Update(float progress) override;

 private:
  ActionEase(ActionInterval* inner, Curve curve, float parameter);
  RefPtr<ActionInterval> inner_;
  Curve curve_;
  float parameter_;
};

// The named eases.
struct EaseIn {
  static ActionEase* Create(ActionInterval* action, float rate);
};
struct EaseOut {
  static ActionEase* Create(ActionInterval* action, float rate);
};
struct EaseInOut {
  static ActionEase* Create(ActionInterval* action, float rate);
};
struct EaseSineIn {
  static ActionEase* Create(ActionInterval* action);
};
struct EaseSineOut {
  static ActionEase* Create(ActionInterval* action);
};
struct EaseSineInOut {
  static ActionEase* Create(ActionInterval* action);
};
struct EaseElasticOut {
  static ActionEase* Create(ActionInterval* action, float period = 0.3f);
};

}  // namespace tev
