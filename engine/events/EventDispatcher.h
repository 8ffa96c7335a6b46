// Delivers touches and keys to the listeners bound to nodes of the running scene, topmost
// drawn first (the reverse of drawing order). Events come from the platform or are injected
// (tests, scripts) through the same calls.
//
// Listeners may be added, removed, paused, or have their nodes removed from inside a handler;
// a listener and its node stay alive until the handler returns.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

namespace tev {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Retains the listener until it is removed. A listener belongs to one node, once.
  void AddEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void RemoveEventListener(EventListener* listener);
  void RemoveEventListenersForTarget(Node* node, bool recursive);
  void RemoveAllEventListeners();
  // Pausing is separate from the enabled switch and from the node's visibility: a paused
  // listener stays paused until resumed, wherever its node goes.
  void PauseEventListenersForTarget(Node* node, bool recursive);
  void ResumeEventListenersForTarget(Node* node, bool recursive);
  std::vector<EventListener*> GetListenersForTarget(const Node* node) const;
  size_t GetListenerCount() const { return listeners_.size(); }

  // The root whose nodes can hear events (the director sets the running scene); null turns
  // delivery off, as during scene transitions.
  void SetRoot(Node* root) { root_ = root; }
  Node* GetRoot() const { return root_; }

  // A touch id that begins again while still down is cancelled first.
  void DispatchTouch(TouchPhase phase, int id, Vec2 location);
  void DispatchKey(KeyCode key, bool pressed);
  // Began and ended at the same place.
  void Tap(Vec2 location, int id = 0);
  // Pressed and released.
  void PressKey(KeyCode key);

 private:
  // Listeners that can hear events now, topmost first.
  std::vector<RefPtr<EventListener>> ActiveListeners(EventListener::Type type) const;
  void Collect(Node* node, EventListener::Type type, std::vector<RefPtr<EventListener>>& out) const;
  bool IsRegistered(const EventListener* listener) const { return listener->node_ != nullptr; }
  void Unregister(EventListener* listener);
  void ForEachInSubtree(Node* node, bool recursive, void (*apply)(EventListener*));
  void TouchBegan(Touch& touch);
  void TouchFollowUp(Touch& touch, TouchPhase phase);

  std::vector<EventListener*> listeners_;  // retained, in order of addition
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
  // Fingers down. Shared with the delivery under way, so a handler that feeds the same finger
  // in again (a host answering at once) cannot free the touch it is being told about.
  std::unordered_map<int, std::shared_ptr<Touch>> touches_;
  Node* root_ = nullptr;
};

}  // namespace tev
