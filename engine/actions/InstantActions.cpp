// Instant actions.
#include "engine/actions/InstantActions.h"

#include "engine/base/Node.h"

namespace tev {

// One-shot actions: each does its whole work in Update, whatever progress it is given, and those
// that change a node do nothing without a target.
CallFunc* CallFunc::Create(std::function<void()> function) {
  return Autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::Update(float progress) {
  (void)progress;
  // Calling an empty std::function would throw std::bad_function_call, so an empty one is skipped.
  if (function_) function_();
}

Show* Show::Create() {
  return Autoreleased(new Show());
}

void Show::Update(float progress) {
  (void)progress;
  if (target_ != nullptr) target_->SetVisible(true);
}

Hide* Hide::Create() {
  return Autoreleased(new Hide());
}

void Hide::Update(float progress) {
  (void)progress;
  if (target_ != nullptr) target_->SetVisible(false);
}

RemoveSelf* RemoveSelf::Create(bool cleanup) {
  return Autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::Update(float progress) {
  (void)progress;
  if (target_ != nullptr) target_->RemoveFromParentAndCleanup(cleanup_);
}

}  // namespace tev
