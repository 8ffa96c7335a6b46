// Delivery works on a snapshot of retained listeners taken when the event arrives, so handler
// side effects (removals, new listeners, scene changes) never disturb the walk.
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Node.h"

namespace tev {

namespace {
// Keeps the listeners bound to nodes and walks them for each touch or key. A touch that begins is
// offered from the topmost listener down, and those that accept record its id as a claim; later
// phases go only to claimants. Keys have no claims and are offered afresh each time. The flat list
// and the per-node table describe the same registrations, so both change together, and a
// listener's node pointer doubles as its registered flag. Handlers can change all of this, so the
// walks check each listener again just before calling it.
const std::function<void(Touch*, Event*)>& HandlerFor(const EventListenerTouchOneByOne& listener,
                                                      TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Moved:
      return listener.onTouchMoved;
    case TouchPhase::Ended:
      return listener.onTouchEnded;
    default:
      // Serves Cancelled. Began never gets here, because DispatchTouch sends it to TouchBegan.
      return listener.onTouchCancelled;
  }
}
}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
  RemoveAllEventListeners();
}

void EventDispatcher::AddEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  // A listener already bound is left where it is, even if another node is given; it must be
  // removed before it can move.
  if (listener == nullptr || node == nullptr || IsRegistered(listener)) return;
  // Both containers hold raw pointers, so this one reference keeps the listener alive until
  // Unregister gives it up.
  listener->Retain();
  listener->node_ = node;
  listeners_.push_back(listener);
  byNode_[node].push_back(listener);
}

// Expects a registered listener, since node_ is the key for the table lookup and is cleared only
// after it.
void EventDispatcher::Unregister(EventListener* listener) {
  auto found = byNode_.find(listener->node_);
  if (found != byNode_.end()) {
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    // Empty lists are dropped, so a node found in the table has at least one listener.
    if (list.empty()) byNode_.erase(found);
  }
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  // From here IsRegistered answers false, which makes a delivery under way skip this listener in
  // its snapshot.
  listener->node_ = nullptr;
  // Old claims must not survive, or a listener added again could answer for a touch it took in its
  // earlier registration.
  if (listener->GetType() == EventListener::Type::TouchOneByOne) {
    static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
  }
  ReleaseDeferred(listener);
}

void EventDispatcher::RemoveEventListener(EventListener* listener) {
  if (listener != nullptr && IsRegistered(listener)) Unregister(listener);
}

void EventDispatcher::RemoveEventListenersForTarget(Node* node, bool recursive) {
  if (recursive) {
    for (Node* child : node->GetChildren()) RemoveEventListenersForTarget(child, true);
  }
  const auto found = byNode_.find(node);
  if (found == byNode_.end()) return;
  // Works on a copy because Unregister shrinks the node's list and erases it with its last
  // listener.
  const std::vector<EventListener*> bound = found->second;
  for (EventListener* listener : bound) Unregister(listener);
}

void EventDispatcher::RemoveAllEventListeners() {
  while (!listeners_.empty()) Unregister(listeners_.back());
}

// Iterates the live list, so `apply` must not add or remove listeners. Being a plain function
// pointer, it takes only lambdas without captures.
void EventDispatcher::ForEachInSubtree(Node* node, bool recursive, void (*apply)(EventListener*)) {
  const auto found = byNode_.find(node);
  if (found != byNode_.end()) {
    for (EventListener* listener : found->second) apply(listener);
  }
  if (!recursive) return;
  for (Node* child : node->GetChildren()) ForEachInSubtree(child, true, apply);
}

// Marks only the listeners bound at this moment; one added to the node later is not affected.
void EventDispatcher::PauseEventListenersForTarget(Node* node, bool recursive) {
  ForEachInSubtree(node, recursive, [](EventListener* l) { l->paused_ = true; });
}

void EventDispatcher::ResumeEventListenersForTarget(Node* node, bool recursive) {
  ForEachInSubtree(node, recursive, [](EventListener* l) { l->paused_ = false; });
}

std::vector<EventListener*> EventDispatcher::GetListenersForTarget(const Node* node) const {
  const auto found = byNode_.find(node);
  return found == byNode_.end() ? std::vector<EventListener*>() : found->second;
}

void EventDispatcher::Collect(Node* node, EventListener::Type type,
                              std::vector<RefPtr<EventListener>>& out) const {
  // An invisible node cuts off its whole subtree, not just its own listeners.
  if (!node->IsVisible()) return;
  const std::vector<Node*>& children = node->GetChildren();
  size_t i = 0;
  // Gathers in drawing order: children with negative z, the node, then the rest. Stopping at the
  // first non-negative z relies on the children being sorted by z.
  for (; i < children.size() && children[i]->GetLocalZOrder() < 0; ++i) {
    Collect(children[i], type, out);
  }
  if (const auto found = byNode_.find(node); found != byNode_.end()) {
    // Reversed here so that, after the whole list is reversed, a node's listeners keep the
    // order in which they were added.
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
      if ((*it)->GetType() == type) out.emplace_back(*it);
    }
  }
  for (; i < children.size(); ++i) Collect(children[i], type, out);
}

std::vector<RefPtr<EventListener>> EventDispatcher::ActiveListeners(
    EventListener::Type type) const {
  std::vector<RefPtr<EventListener>> ordered;
  if (root_ == nullptr || listeners_.empty()) return ordered;
  Collect(root_, type, ordered);
  // Say a node has listeners L1 and L2, a child A at z -1 and a child B at z 0. Collect yields A,
  // L2, L1, B, and reversing gives B, L1, L2, A: topmost first.
  std::reverse(ordered.begin(), ordered.end());
  return ordered;
}

void EventDispatcher::DispatchTouch(TouchPhase phase, int id, Vec2 location) {
  if (phase == TouchPhase::Began) {
    // The nested call erases the old entry and its claims, so the new touch starts with none.
    if (touches_.count(id) != 0) DispatchTouch(TouchPhase::Cancelled, id, location);
    const auto touch = std::make_shared<Touch>(id, location);
    touches_[id] = touch;
    TouchBegan(*touch);
    return;
  }
  const auto found = touches_.find(id);
  if (found == touches_.end()) return;  // a finger we never saw go down
  const std::shared_ptr<Touch> touch = found->second;
  if (phase == TouchPhase::Moved) {
    touch->MoveTo(location);
    TouchFollowUp(*touch, phase);
    return;
  }
  // The touch leaves the table first, so a handler may begin a new one with the same id.
  touches_.erase(found);
  touch->MoveTo(location);
  TouchFollowUp(*touch, phase);
}

void EventDispatcher::TouchBegan(Touch& touch) {
  for (const RefPtr<EventListener>& entry : ActiveListeners(EventListener::Type::TouchOneByOne)) {
    auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.Get());
    // Checked at the moment of delivery, since a handler earlier in this walk may have removed,
    // paused or disabled this listener.
    if (!IsRegistered(listener) || listener->IsPaused() || !listener->IsEnabled() ||
        !listener->onTouchBegan) {
      continue;
    }
    // Taken after the registration check, when the node is known, and held so that the handler may
    // remove the node.
    RefGuard nodeGuard(listener->GetNode());
    Event event;
    event.currentTarget_ = listener->GetNode();
    // The handler may have removed its own listener; a claim added after Unregister cleared the
    // list would be left behind.
    if (listener->onTouchBegan(&touch, &event) && IsRegistered(listener)) {
      listener->claimed_.push_back(touch.GetId());
      // Swallowing takes effect only with a claim. A swallowing listener that answers false lets
      // the touch through.
      if (listener->IsSwallowTouches()) return;
    }
    // A claim made just above stands even when the event is stopped.
    if (event.IsStopped()) return;
  }
}

void EventDispatcher::TouchFollowUp(Touch& touch, TouchPhase phase) {
  // Claimants in the scene in drawing order first, then any that left it while holding on.
  std::vector<RefPtr<EventListener>> claimants;
  // Used only to compare identities; the claimants list does the retaining.
  std::vector<const EventListener*> reachable;
  for (const RefPtr<EventListener>& entry : ActiveListeners(EventListener::Type::TouchOneByOne)) {
    reachable.push_back(entry.Get());
    if (static_cast<EventListenerTouchOneByOne*>(entry.Get())->Claims(touch.GetId())) {
      claimants.push_back(entry);
    }
  }
  // Finds claimants the scene walk missed, including those under a node that has become invisible.
  // They must still learn that the touch is over.
  for (EventListener* listener : listeners_) {
    if (listener->GetType() == EventListener::Type::TouchOneByOne &&
        static_cast<EventListenerTouchOneByOne*>(listener)->Claims(touch.GetId()) &&
        std::find(reachable.begin(), reachable.end(), listener) == reachable.end()) {
      claimants.emplace_back(listener);
    }
  }

  const bool ends = phase != TouchPhase::Moved;
  if (ends) {
    // Every claim ends with the touch, even if a handler stops the delivery.
    for (const RefPtr<EventListener>& entry : claimants) {
      static_cast<EventListenerTouchOneByOne*>(entry.Get())->Unclaim(touch.GetId());
    }
  }
  for (const RefPtr<EventListener>& entry : claimants) {
    auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.Get());
    // Ending claims were already withdrawn above, so the claim is tested for moves only; an
    // earlier handler may have ended the touch meanwhile.
    if (!IsRegistered(listener) || (!ends && !listener->Claims(touch.GetId()))) continue;
    const bool hears = !listener->IsPaused() && listener->IsEnabled() &&
                       std::find(reachable.begin(), reachable.end(), listener) != reachable.end();
    if (!hears && !ends) continue;
    // A claimant that can no longer hear gets a cancel in place of the real end: a paused listener
    // whose touch ends runs onTouchCancelled.
    const auto& handler = HandlerFor(*listener, hears ? phase : TouchPhase::Cancelled);
    if (!handler) continue;
    RefGuard nodeGuard(listener->GetNode());
    Event event;
    event.currentTarget_ = listener->GetNode();
    handler(&touch, &event);
    if (event.IsStopped()) return;
  }
}

// Press and release are separate walks with nothing remembered between them, so a listener added
// after the press can hear the release.
void EventDispatcher::DispatchKey(KeyCode key, bool pressed) {
  for (const RefPtr<EventListener>& entry : ActiveListeners(EventListener::Type::Keyboard)) {
    auto* listener = static_cast<EventListenerKeyboard*>(entry.Get());
    if (!IsRegistered(listener) || listener->IsPaused() || !listener->IsEnabled()) continue;
    const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    if (!handler) continue;
    RefGuard nodeGuard(listener->GetNode());
    Event event;
    event.currentTarget_ = listener->GetNode();
    handler(key, &event);
    if (event.IsStopped()) return;
  }
}

// The begin is fully delivered before the end starts, so changes made by its handlers already
// apply to the end.
void EventDispatcher::Tap(Vec2 location, int id) {
  DispatchTouch(TouchPhase::Began, id, location);
  DispatchTouch(TouchPhase::Ended, id, location);
}

void EventDispatcher::PressKey(KeyCode key) {
  DispatchKey(key, true);
  DispatchKey(key, false);
}

}  // namespace tev
