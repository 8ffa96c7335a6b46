// One finger on the screen, in world design units (720 x 1280, y up).
#pragma once

#include "engine/base/Types.h"

namespace tev {

class Node;

class Touch {
 public:
  Touch(int id, Vec2 location)
      : id_(id), start_(location), previous_(location), current_(location) {}

  int GetId() const { return id_; }
  Vec2 GetLocation() const { return current_; }
  Vec2 GetPreviousLocation() const { return previous_; }
  Vec2 GetStartLocation() const { return start_; }
  Vec2 GetDelta() const { return current_ - previous_; }

  void MoveTo(Vec2 location) {
    previous_ = current_;
    current_ = location;
  }

 private:
  int id_;
  Vec2 start_;
  Vec2 previous_;
  Vec2 current_;
};

// The event passed along with a touch or key: which listener's node receives it, and a way to
// keep it from the listeners below.
class Event {
 public:
  Node* GetCurrentTarget() const { return currentTarget_; }
  void StopPropagation() { stopped_ = true; }
  bool IsStopped() const { return stopped_; }

 private:
  friend class EventDispatcher;
  Node* currentTarget_ = nullptr;
  bool stopped_ = false;
};

}  // namespace tev
