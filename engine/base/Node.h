// The node tree: every thing on screen is a node with a transform, children ordered by z-order
// (then by when they were added or last reordered), a tag and a name, opacity and colour that
// can cascade to the children, and the node's share of the engine's runtime: its actions, its
// schedules and (through the event dispatcher) its listeners.
//
// Geometry: design units, y up. The position is where the anchor point sits in the parent
// (or, with IgnoreAnchorPointForPosition, where the node's bottom-left corner sits); scale and
// rotation (clockwise degrees) turn around the anchor.
//
// Lifetime: nodes are reference counted (Ref.h). A parent retains its children. A node that
// is removed with clean-up loses its actions, schedules and listeners.
//
// Running: a node is running while it belongs to the running scene. Actions and schedules of
// a node that is not running are held, and go on when it enters the running scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace tev {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* Create();

  // The class name, for tree dumps; every subclass overrides it.
  virtual const char* GetKind() const { return "Node"; }

  // ---- tree
  void AddChild(Node* child);
  void AddChild(Node* child, int localZOrder);
  void AddChild(Node* child, int localZOrder, int tag);
  void AddChild(Node* child, int localZOrder, const std::string& name);
  Node* GetParent() const { return parent_; }
  // Sorted in drawing order.
  const std::vector<Node*>& GetChildren() const;
  size_t GetChildrenCount() const { return children_.size(); }
  Node* GetChildByTag(int tag) const;
  Node* GetChildByName(const std::string& name) const;
  void RemoveFromParent() { RemoveFromParentAndCleanup(true); }
  void RemoveFromParentAndCleanup(bool cleanup);
  void RemoveChild(Node* child, bool cleanup = true);
  void RemoveChildByTag(int tag, bool cleanup = true);
  void RemoveChildByName(const std::string& name, bool cleanup = true);
  void RemoveAllChildren() { RemoveAllChildrenWithCleanup(true); }
  void RemoveAllChildrenWithCleanup(bool cleanup);
  // A new z-order also moves the node behind its siblings of the same z-order.
  void SetLocalZOrder(int localZOrder);
  int GetLocalZOrder() const { return localZOrder_; }
  void ReorderChild(Node* child, int localZOrder);

  void SetTag(int tag) { tag_ = tag; }
  int GetTag() const { return tag_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetName() const { return name_; }
  // A pointer the owner hangs on the node; the node never reads or frees it.
  void SetUserData(void* data) { userData_ = data; }
  void* GetUserData() const { return userData_; }

  // ---- geometry
  void SetPosition(Vec2 position);
  void SetPosition(float x, float y) { SetPosition(Vec2(x, y)); }
  void SetPositionX(float x) { SetPosition(Vec2(x, position_.y)); }
  void SetPositionY(float y) { SetPosition(Vec2(position_.x, y)); }
  Vec2 GetPosition() const { return position_; }
  float GetPositionX() const { return position_.x; }
  float GetPositionY() const { return position_.y; }
  // Normalised (0..1 of the content size); the default is (0, 0) for nodes, (0.5, 0.5) for
  // sprites and full-screen layers.
  virtual void SetAnchorPoint(Vec2 anchor);
  Vec2 GetAnchorPoint() const { return anchor_; }
  Vec2 GetAnchorPointInPoints() const;
  virtual void SetContentSize(Size size);
  Size GetContentSize() const { return contentSize_; }
  void SetIgnoreAnchorPointForPosition(bool ignore);
  bool IsIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  void SetScale(float scale) { SetScale(scale, scale); }
  void SetScale(float scaleX, float scaleY);
  void SetScaleX(float scaleX) { SetScale(scaleX, scaleY_); }
  void SetScaleY(float scaleY) { SetScale(scaleX_, scaleY); }
  // The x scale; meaningful for uniform scales.
  float GetScale() const { return scaleX_; }
  float GetScaleX() const { return scaleX_; }
  float GetScaleY() const { return scaleY_; }
  void SetRotation(float degreesClockwise);
  float GetRotation() const { return rotation_; }
  virtual void SetVisible(bool visible) { visible_ = visible; }
  bool IsVisible() const { return visible_; }

  AffineTransform GetNodeToParentTransform() const;
  AffineTransform GetNodeToWorldTransform() const;
  AffineTransform GetWorldToNodeTransform() const;
  Vec2 ConvertToNodeSpace(Vec2 worldPoint) const;
  Vec2 ConvertToWorldSpace(Vec2 nodePoint) const;
  // The same, with node points measured from the anchor point.
  Vec2 ConvertToNodeSpaceAR(Vec2 worldPoint) const;
  Vec2 ConvertToWorldSpaceAR(Vec2 nodePoint) const;
  // The content rectangle in the parent's space (axis-aligned around a rotated node).
  Rect GetBoundingBox() const;

  // ---- opacity and colour
  // Cascading multiplies a node's displayed value into its children's. Opacity cascades by
  // default (fading a node fades what it shows); colour does not (tints are per image).
  virtual void SetOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t GetOpacity() const { return opacity_; }
  uint8_t GetDisplayedOpacity() const;
  void SetCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  bool IsCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void SetColor(Color3B color) { color_ = color; }
  Color3B GetColor() const { return color_; }
  Color3B GetDisplayedColor() const;
  void SetCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
  bool IsCascadeColorEnabled() const { return cascadeColor_; }

  // ---- life in the running scene
  bool IsRunning() const { return running_; }
  // Called when the node (with its parent) enters or leaves the running scene; overrides
  // must call the base.
  virtual void OnEnter();
  virtual void OnExit();
  // Stops the actions, schedules and listeners of this node and all its descendants.
  virtual void Cleanup();

  // ---- actions
  Action* RunAction(Action* action);
  void StopAllActions();
  void StopAction(Action* action);
  void StopActionByTag(int tag);
  void StopAllActionsByTag(int tag);
  Action* GetActionByTag(int tag) const;
  int GetNumberOfRunningActions() const;

  // ---- schedules
  // Calls Update(dt) every frame; lower priorities run first.
  void ScheduleUpdate() { ScheduleUpdateWithPriority(0); }
  void ScheduleUpdateWithPriority(int priority);
  void UnscheduleUpdate();
  virtual void Update(float dt);
  void Schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void Schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void ScheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void Unschedule(const std::string& key);
  bool IsScheduled(const std::string& key) const;
  void UnscheduleAllCallbacks();
  // Holds or resumes this node's own actions and schedules (not its children's, nor its
  // listeners: those are paused through the event dispatcher).
  void Pause();
  void Resume();

  // ---- frame animation
  // A node that shows one image of a frame animation at a time (a sprite) overrides these;
  // frames are the renderer's sprite frames, passed as Ref. Plain nodes ignore frames.
  virtual Ref* GetAnimationFrame() const { return nullptr; }
  virtual void SetAnimationFrame(Ref* frame) { (void)frame; }

  // ---- drawing
  // Skips invisible nodes; otherwise draws the children of z < 0, then this node, then the
  // other children.
  virtual void Visit(Renderer& renderer, const AffineTransform& parentToWorld);
  virtual void Draw(Renderer& renderer, const AffineTransform& nodeToWorld);

  Scheduler* GetScheduler() const { return scheduler_; }
  ActionManager* GetActionManager() const { return actionManager_; }
  EventDispatcher* GetEventDispatcher() const { return eventDispatcher_; }

 protected:
  Node();
  ~Node() override;
  virtual bool Init() { return true; }
  // Full-screen nodes (scenes, layers): the design area's size, placed by their bottom-left
  // corner, turning about their centre.
  void FillDesignArea();

  // Runs Init on a new object: autoreleased on success, destroyed (and null) on failure.
  template <typename T>
  static T* InitAndAutorelease(T* node) {
    if (static_cast<Node*>(node)->Init()) {
      node->Autorelease();
      return node;
    }
    node->Release();
    return nullptr;
  }

 private:
  // Logs why when `child` cannot be added here (null, this node, or it has a parent).
  bool RefusesChild(const Node* child) const;
  void SortChildren() const;
  void DetachChild(Node* child, bool cleanup);
  std::vector<Node*> RetainedChildren() const;

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;  // retained
  mutable bool childrenDirty_ = false;
  int localZOrder_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  void* userData_ = nullptr;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  bool ignoreAnchor_ = false;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  bool visible_ = true;
  mutable AffineTransform nodeToParent_;
  mutable bool transformDirty_ = true;

  uint8_t opacity_ = 255;
  bool cascadeOpacity_ = true;
  Color3B color_ = Color3B::White();
  bool cascadeColor_ = false;

  bool running_ = false;
  Scheduler* scheduler_;
  ActionManager* actionManager_;
  EventDispatcher* eventDispatcher_;
};

}  // namespace tev
