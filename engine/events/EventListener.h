// Listeners for touches and keys, each bound to a node through the event dispatcher. A
// listener hears nothing while it is disabled or paused, or while its node is invisible (or
// under an invisible ancestor) or outside the running scene.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace tev {

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard };

  Type GetType() const { return type_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  bool IsPaused() const { return paused_; }
  // The node it is bound to; null once it has been removed.
  Node* GetNode() const { return node_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool paused_ = false;
  Node* node_ = nullptr;  // not owned; the node removes its listeners when it goes
};

// Touches one at a time. A listener takes a touch by answering true to onTouchBegan; only then
// does it hear that touch's moves and its end. A swallowing listener that takes a touch keeps
// it from every listener below. A listener paused while it holds a touch hears no moves, and
// when the touch ends it hears onTouchCancelled instead of onTouchEnded.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* Create();

  void SetSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool IsSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool Claims(int touchId) const;
  void Unclaim(int touchId);

  bool swallow_ = false;
  std::vector<int> claimed_;  // ids of the touches it took
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* Create();

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace tev
