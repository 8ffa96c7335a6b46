// Tree edits, transforms, cascading and the node's hooks into the director's runtime.
#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Log.h"

namespace tev {

Node* Node::Create() {
  return InitAndAutorelease(new Node());
}

// The three pointers are fetched once and stay valid for the node's whole life, because the
// director is never destroyed and keeps the same three objects through Reset.
Node::Node()
    : scheduler_(Director::GetInstance()->GetScheduler()),
      actionManager_(Director::GetInstance()->GetActionManager()),
      eventDispatcher_(Director::GetInstance()->GetEventDispatcher()) {}

Node::~Node() {
  // A child that someone else still retains outlives this node, so its parent pointer is cleared
  // before the release. No exit handler runs here.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->Release();
  }
  children_.clear();
  // Actions retain their target, so none are left here; schedules and listeners may be.
  scheduler_->UnscheduleAllForTarget(this);
  eventDispatcher_->RemoveEventListenersForTarget(this, false);
}

// ---- tree

void Node::AddChild(Node* child) {
  // A null child gets z-order 0 only to reach RefusesChild, which logs and rejects it.
  AddChild(child, child != nullptr ? child->localZOrder_ : 0);
}

bool Node::RefusesChild(const Node* child) const {
  if (child != nullptr && child->parent_ == nullptr && child != this) return false;
  Log("Node : AddChild refused (%s)", child == nullptr ? "no child"
                                      : child == this  ? "a node cannot hold itself"
                                                       : "the child already has a parent");
  return true;
}

void Node::AddChild(Node* child, int localZOrder) {
  if (RefusesChild(child)) return;
  child->Retain();
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  // Appending keeps the list sorted unless the last child has a higher z-order. After children at
  // 0 and 5, adding one at 5 needs no sort, while adding one at 3 marks the list for sorting.
  if (!children_.empty() && children_.back()->localZOrder_ > localZOrder) childrenDirty_ = true;
  children_.push_back(child);
  // Under a parent that is not running, the child enters later, through the parent's OnEnter.
  if (running_) child->OnEnter();
}

// A refused child keeps its tag and name: it may still be found by them in its own parent.
void Node::AddChild(Node* child, int localZOrder, int tag) {
  if (RefusesChild(child)) return;
  child->SetTag(tag);
  AddChild(child, localZOrder);
}

void Node::AddChild(Node* child, int localZOrder, const std::string& name) {
  if (RefusesChild(child)) return;
  child->SetName(name);
  AddChild(child, localZOrder);
}

// The reference is to the live list, so adding or removing children while iterating over it
// invalidates the iterators. Code that may do so should walk a copy.
const std::vector<Node*>& Node::GetChildren() const {
  SortChildren();
  return children_;
}

// Sorting is put off until the order is needed, so a run of adds and reorders costs one sort.
void Node::SortChildren() const {
  if (!childrenDirty_) return;
  // Stable: among equal z-orders the vector's order is the order of arrival.
  std::stable_sort(children_.begin(), children_.end(),
                   [](const Node* a, const Node* b) { return a->localZOrder_ < b->localZOrder_; });
  childrenDirty_ = false;
}

// Looks at direct children only and does not sort first. Among children sharing a tag, the first
// in the list's present order wins.
Node* Node::GetChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::GetChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void Node::RemoveFromParentAndCleanup(bool cleanup) {
  if (parent_ != nullptr) parent_->RemoveChild(this, cleanup);
}

void Node::RemoveChild(Node* child, bool cleanup) {
  // Null and nodes held elsewhere are ignored, which lets the removals by tag and by name pass on
  // a failed search.
  if (child == nullptr || child->parent_ != this) return;
  DetachChild(child, cleanup);
}

void Node::RemoveChildByTag(int tag, bool cleanup) {
  RemoveChild(GetChildByTag(tag), cleanup);
}

void Node::RemoveChildByName(const std::string& name, bool cleanup) {
  RemoveChild(GetChildByName(name), cleanup);
}

void Node::RemoveAllChildrenWithCleanup(bool cleanup) {
  // Walks a copy that holds references, because exit handlers may edit children_. A child that a
  // handler has already removed fails RemoveChild's parent check and is skipped; one added
  // meanwhile stays.
  for (const RefPtr<Node>& child : std::vector<RefPtr<Node>>(children_.begin(), children_.end())) {
    RemoveChild(child.Get(), cleanup);
  }
}

void Node::DetachChild(Node* child, bool cleanup) {
  // Exit handlers may run game code; the child must survive them.
  RefGuard guard(child);
  if (child->running_) child->OnExit();
  // Without cleanup the node keeps its actions and schedules, paused by OnExit, and can be added
  // again to carry on.
  if (cleanup) child->Cleanup();
  // Exit handlers may already have moved it.
  const auto at = std::find(children_.begin(), children_.end(), child);
  // If the child is gone from the list, the nested removal has already dropped this parent's
  // reference, and a second release would be one too many.
  if (at == children_.end()) return;
  children_.erase(at);
  child->parent_ = nullptr;
  child->Release();
}

void Node::SetLocalZOrder(int localZOrder) {
  localZOrder_ = localZOrder;
  if (parent_ == nullptr) return;
  // To the back of the arrival order, so it draws after its new equals.
  std::vector<Node*>& siblings = parent_->children_;
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  // Moves this node to the end and keeps the others in order: with A, B, C, changing A gives B, C,
  // A. The stable sort then leaves it last among equals, even if its z-order did not change.
  std::rotate(at, at + 1, siblings.end());
  parent_->childrenDirty_ = true;
}

void Node::ReorderChild(Node* child, int localZOrder) {
  if (child != nullptr && child->parent_ == this) child->SetLocalZOrder(localZOrder);
}

// Returns a copy with every child retained, so handlers may edit the tree during the walk. The
// caller must release each entry exactly once, as OnEnter, OnExit and Cleanup do.
std::vector<Node*> Node::RetainedChildren() const {
  SortChildren();
  for (Node* child : children_) child->Retain();
  return children_;
}

// ---- geometry

void Node::SetPosition(Vec2 position) {
  position_ = position;
  transformDirty_ = true;
}

void Node::SetAnchorPoint(Vec2 anchor) {
  anchor_ = anchor;
  transformDirty_ = true;
}

Vec2 Node::GetAnchorPointInPoints() const {
  // The anchor is a fraction of the size: (0.5, 0.5) on a 200 by 100 node gives (100, 50).
  return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::SetContentSize(Size size) {
  contentSize_ = size;
  transformDirty_ = true;
}

void Node::SetIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  transformDirty_ = true;
}

void Node::SetScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  transformDirty_ = true;
}

void Node::SetRotation(float degreesClockwise) {
  rotation_ = degreesClockwise;
  transformDirty_ = true;
}

AffineTransform Node::GetNodeToParentTransform() const {
  // The matrix is cached, so any setter that changes one of its inputs must set transformDirty_,
  // or the node keeps its old place.
  if (!transformDirty_) return nodeToParent_;
  float cosine = 1.0f;
  float sine = 0.0f;
  if (rotation_ != 0.0f) {
    const float radians = DegreesToRadians(rotation_);
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
  // Clockwise with y up: x' = x cos + y sin, y' = -x sin + y cos, after scaling.
  AffineTransform t;
  // At 90 degrees the sine is 1 and the cosine about 0, so the point (1, 0) goes to (0, -1): from
  // right to down, which is clockwise with y up.
  t.a = scaleX_ * cosine;
  t.b = -scaleX_ * sine;
  t.c = scaleY_ * sine;
  t.d = scaleY_ * cosine;
  const Vec2 anchor = GetAnchorPointInPoints();
  Vec2 origin = position_;
  // The position then places the bottom-left corner of an unscaled, unrotated node, while scaling
  // and rotation still turn about the anchor.
  if (ignoreAnchor_) origin += anchor;
  // The translation is chosen so that the anchor lands on origin. With position (100, 100), anchor
  // (10, 20) and scale 2 without rotation, tx is 80 and ty is 60, and the anchor maps to 2 * 10 +
  // 80 = 100 and 2 * 20 + 60 = 100.
  t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
  nodeToParent_ = t;
  transformDirty_ = false;
  return t;
}

AffineTransform Node::GetNodeToWorldTransform() const {
  AffineTransform t = GetNodeToParentTransform();
  for (const Node* p = parent_; p != nullptr; p = p->parent_) {
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last.
    t = p->GetNodeToParentTransform().Concat(t);
  }
  return t;
}

AffineTransform Node::GetWorldToNodeTransform() const {
  return GetNodeToWorldTransform().Inverse();
}

Vec2 Node::ConvertToNodeSpace(Vec2 worldPoint) const {
  return GetWorldToNodeTransform().Apply(worldPoint);
}

Vec2 Node::ConvertToWorldSpace(Vec2 nodePoint) const {
  return GetNodeToWorldTransform().Apply(nodePoint);
}

Vec2 Node::ConvertToNodeSpaceAR(Vec2 worldPoint) const {
  // Measured from the anchor instead of the bottom-left corner: on a 200 by 100 node anchored at
  // its middle, the centre is (0, 0).
  return ConvertToNodeSpace(worldPoint) - GetAnchorPointInPoints();
}

Vec2 Node::ConvertToWorldSpaceAR(Vec2 nodePoint) const {
  return ConvertToWorldSpace(nodePoint + GetAnchorPointInPoints());
}

// The box is in the parent's coordinates and covers this node's own content size; children that
// reach beyond it do not count.
Rect Node::GetBoundingBox() const {
  return GetNodeToParentTransform().ApplyToRect(Rect({0, 0}, contentSize_));
}

void Node::FillDesignArea() {
  SetIgnoreAnchorPointForPosition(true);
  SetAnchorPoint(Vec2(0.5f, 0.5f));
  // The size is read once, so a later change of the design resolution does not resize the node.
  SetContentSize(Director::GetInstance()->GetWinSize());
}

// ---- opacity and colour

uint8_t Node::GetDisplayedOpacity() const {
  unsigned value = opacity_;
  // The walk stops at the first ancestor that does not cascade, and neither its opacity nor that
  // of anything above it counts. Each step truncates: 128 under a cascading parent of 128 gives
  // 16384 / 255, which is 64.
  for (const Node* p = parent_; p != nullptr && p->cascadeOpacity_; p = p->parent_) {
    value = value * p->opacity_ / 255;
  }
  return static_cast<uint8_t>(value);
}

Color3B Node::GetDisplayedColor() const {
  unsigned r = color_.r, g = color_.g, b = color_.b;
  // Works per channel as the opacity does, under its own cascade flag: red 200 under a parent's
  // 100 gives 78.
  for (const Node* p = parent_; p != nullptr && p->cascadeColor_; p = p->parent_) {
    r = r * p->color_.r / 255;
    g = g * p->color_.g / 255;
    b = b * p->color_.b / 255;
  }
  return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// ---- running

void Node::OnEnter() {
  // Set before the children enter, so a child added by one of their handlers enters at once
  // through AddChild.
  running_ = true;
  Resume();
  for (Node* child : RetainedChildren()) {
    // An earlier sibling's handler may have moved this child away or entered it already, so both
    // are checked again.
    if (child->parent_ == this && !child->running_) child->OnEnter();
    child->Release();
  }
}

void Node::OnExit() {
  for (Node* child : RetainedChildren()) {
    if (child->parent_ == this && child->running_) child->OnExit();
    child->Release();
  }
  // The node pauses after its children have left, so their exit handlers still find it running.
  Pause();
  running_ = false;
}

// Covers the whole subtree, whether running or not, and leaves the tree's links and running_ as
// they are.
void Node::Cleanup() {
  actionManager_->RemoveAllActionsFromTarget(this);
  scheduler_->UnscheduleAllForTarget(this);
  eventDispatcher_->RemoveEventListenersForTarget(this, false);
  for (Node* child : RetainedChildren()) {
    child->Cleanup();
    child->Release();
  }
}

// ---- actions

Action* Node::RunAction(Action* action) {
  // An action started on a node that is not running is added paused and starts moving when OnEnter
  // resumes the node.
  actionManager_->AddAction(action, this, !running_);
  return action;
}

void Node::StopAllActions() {
  actionManager_->RemoveAllActionsFromTarget(this);
}

void Node::StopAction(Action* action) {
  // Passes no target, unlike the removals by tag, so the action need not belong to this node.
  actionManager_->RemoveAction(action);
}

void Node::StopActionByTag(int tag) {
  actionManager_->RemoveActionByTag(tag, this);
}

void Node::StopAllActionsByTag(int tag) {
  actionManager_->RemoveAllActionsByTag(tag, this);
}

Action* Node::GetActionByTag(int tag) const {
  return actionManager_->GetActionByTag(tag, this);
}

int Node::GetNumberOfRunningActions() const {
  return actionManager_->GetNumberOfRunningActionsInTarget(this);
}

// ---- schedules

void Node::ScheduleUpdateWithPriority(int priority) {
  // The callback holds a bare this pointer, which is why the destructor must unschedule everything
  // for the node.
  scheduler_->ScheduleUpdate(this, priority, !running_, [this](float dt) { Update(dt); });
}

void Node::UnscheduleUpdate() {
  scheduler_->UnscheduleUpdate(this);
}

void Node::Update(float dt) {
  (void)dt;
}

void Node::Schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  Schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::Schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  scheduler_->Schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::ScheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  scheduler_->ScheduleOnce(this, key, std::move(callback), delay, !running_);
}

void Node::Unschedule(const std::string& key) {
  scheduler_->Unschedule(this, key);
}

bool Node::IsScheduled(const std::string& key) const {
  return scheduler_->IsScheduled(this, key);
}

void Node::UnscheduleAllCallbacks() {
  scheduler_->UnscheduleAllForTarget(this);
}

// Stops this node's schedules and actions only; children and event listeners are not touched.
void Node::Pause() {
  scheduler_->PauseTarget(this);
  actionManager_->PauseTarget(this);
}

// OnEnter also calls this, so a pause made by hand before the node enters does not last.
void Node::Resume() {
  scheduler_->ResumeTarget(this);
  actionManager_->ResumeTarget(this);
}

// ---- drawing

void Node::Visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Skips the whole subtree, but hidden nodes keep their schedules and actions going.
  if (!visible_) return;
  const AffineTransform nodeToWorld = parentToWorld.Concat(GetNodeToParentTransform());
  SortChildren();
  size_t i = 0;
  // Children with a negative z-order are drawn behind the node's own content: with children at -1,
  // 0 and 2, the order is -1, the node itself, 0, 2. This split relies on the sort just above.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    children_[i]->Visit(renderer, nodeToWorld);
  }
  Draw(renderer, nodeToWorld);
  for (; i < children_.size(); ++i) children_[i]->Visit(renderer, nodeToWorld);
}

void Node::Draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  (void)renderer;
  (void)nodeToWorld;
}

}  // namespace tev
