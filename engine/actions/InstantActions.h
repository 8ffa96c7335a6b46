// Actions that happen at once: call a function, show, hide, remove the node.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace tev {

// Calls the function on the action's step; the usual way to queue work to the next action
// step (a popup's back key) or to run code at a point of a sequence.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* Create(std::function<void()> function);
  void Update(float progress) override;

 private:
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
  std::function<void()> function_;
};

class Show : public ActionInstant {
 public:
  static Show* Create();
  void Update(float progress) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* Create();
  void Update(float progress) override;
};

// Removes the node from its parent, with clean-up unless asked otherwise.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* Create(bool cleanup = true);
  void Update(float progress) override;

 private:
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
  bool cleanup_;
};

}  // namespace tev
