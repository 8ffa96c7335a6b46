/*
 * Shows a toast and a full-screen cover above the running scene, each held in a member and counted
 * down by Update. ShowToast and ShowCover build the nodes; Update has to run every frame to expire
 * them and to carry them over to a new scene. An empty toast_ or cover_ means nothing of that kind
 * is showing, and its timer counts only while it is set. The cover holds back input through
 * listeners that are checked again after each move.
 */
#include "host/HostOverlay.h"

#include <cmath>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"

namespace tev::host {

namespace {

// Above anything a screen of the game adds.
constexpr int kCoverZOrder = 1 << 28;
constexpr int kToastZOrder = kCoverZOrder + 1;
constexpr float kToastWidth = 560;
constexpr float kToastPadding = 24;
constexpr float kToastY = 220;
constexpr float kToastFontSize = 28;
constexpr float kCoverFontSize = 40;

// Keeps `node` a child of the running scene, above the scene's own children. Answers whether
// it moved.
bool KeepOnTop(Node* node, int zOrder) {
  // With no running scene and no parent both sides are null, so the node counts as in place; a
  // later call adds it once a scene runs.
  Scene* scene = Director::GetInstance()->GetRunningScene();
  if (node->GetParent() == scene) return false;
  // Cleanup is off because the same node goes straight into the next scene.
  if (node->GetParent() != nullptr) node->RemoveFromParentAndCleanup(false);
  if (scene != nullptr) scene->AddChild(node, zOrder);
  return true;
}

void TakeOff(Node* node) {
  if (node->GetParent() != nullptr) node->RemoveFromParentAndCleanup(true);
}

// The cover stands for a video playing full screen: no touch or key reaches the game. A scene
// that leaves cleans up its children's listeners, so a moved cover gets them again.
void BlockInput(Node* node) {
  EventDispatcher* events = Director::GetInstance()->GetEventDispatcher();
  if (!events->GetListenersForTarget(node).empty()) return;
  auto* touches = EventListenerTouchOneByOne::Create();
  touches->SetSwallowTouches(true);
  // Claiming the touch is what lets the swallow setting hold it back from listeners below.
  touches->onTouchBegan = [](Touch*, Event*) { return true; };
  events->AddEventListenerWithSceneGraphPriority(touches, node);
  auto* keys = EventListenerKeyboard::Create();
  keys->onKeyPressed = [](KeyCode, Event* event) { event->StopPropagation(); };
  keys->onKeyReleased = [](KeyCode, Event* event) { event->StopPropagation(); };
  events->AddEventListenerWithSceneGraphPriority(keys, node);
}

}  // namespace

HostOverlay::~HostOverlay() {
  Clear();
}

void HostOverlay::ShowToast(const std::string& text, float seconds) {
  if (toast_) TakeOff(toast_.Get());
  Label* label = Label::CreateWithSystemFont(text, "", kToastFontSize);
  label->SetAlignment(TextHAlignment::Center);
  // Short texts keep their own width; long ones wrap.
  if (label->GetContentSize().width > kToastWidth) label->SetMaxLineWidth(kToastWidth);
  // Measured again, since wrapping changes the size.
  const Size textSize = label->GetContentSize();
  // Padding counts on both sides: a text of 200 by 34 gives a box of 248 by 82.
  LayerColor* box = LayerColor::Create(Color4B(30, 30, 30, 210), textSize.width + 2 * kToastPadding,
                                       textSize.height + 2 * kToastPadding);
  box->SetIgnoreAnchorPointForPosition(false);
  box->SetAnchorPoint(Vec2(0.5f, 0.5f));
  box->SetPosition(Director::GetInstance()->GetWinSize().width / 2, kToastY);
  label->SetAnchorPoint(Vec2(0.5f, 0.5f));
  label->SetPosition(box->GetContentSize().width / 2, box->GetContentSize().height / 2);
  box->AddChild(label);
  toast_ = box;
  toastLeft_ = seconds;
  KeepOnTop(box, kToastZOrder);
}

bool HostOverlay::ShowCover(const std::string& title, float seconds, std::function<void()> done) {
  if (cover_) return false;
  cover_ = LayerColor::Create(Color4B(12, 12, 16, 245));
  coverLabel_ = Label::CreateWithSystemFont("", "", kCoverFontSize);
  coverLabel_->SetAlignment(TextHAlignment::Center);
  coverLabel_->SetAnchorPoint(Vec2(0.5f, 0.5f));
  const Size size = cover_->GetContentSize();
  coverLabel_->SetPosition(size.width / 2, size.height / 2);
  cover_->AddChild(coverLabel_.Get());
  coverTitle_ = title;
  coverLeft_ = seconds;
  coverDone_ = std::move(done);
  // Needs the label, title and time set above.
  UpdateCoverTitle();
  KeepOnTop(cover_.Get(), kCoverZOrder);
  BlockInput(cover_.Get());
  return true;
}

void HostOverlay::UpdateCoverTitle() {
  // Rounds up, so 2.1 seconds left reads 3 and 0.1 still reads 1; a cover started with a negative
  // time reads 0.
  const int secondsLeft = static_cast<int>(std::ceil(coverLeft_));
  coverLabel_->SetString(coverTitle_ + "\n" + std::to_string(secondsLeft > 0 ? secondsLeft : 0));
}

void HostOverlay::Update(float dt) {
  if (toast_) {
    toastLeft_ -= dt;
    if (toastLeft_ <= 0) {
      TakeOff(toast_.Get());
      toast_.Reset();
    } else {
      KeepOnTop(toast_.Get(), kToastZOrder);
    }
  }
  if (cover_) {
    coverLeft_ -= dt;
    if (coverLeft_ > 0) {
      UpdateCoverTitle();
      if (KeepOnTop(cover_.Get(), kCoverZOrder)) BlockInput(cover_.Get());
      return;
    }
    TakeOff(cover_.Get());
    cover_.ResetDeferred();
    coverLabel_.ResetDeferred();
    // Taken out first: `done` may start the next cover.
    const std::function<void()> done = std::move(coverDone_);
    // A moved-from function has an unspecified value, so it is emptied by hand, and before the
    // call, which may store a new callback here.
    coverDone_ = nullptr;
    if (done) done();
  }
}

// The timers and title keep their old values; they are read only while a node is set, and the Show
// methods write them first.
void HostOverlay::Clear() {
  if (toast_) TakeOff(toast_.Get());
  if (cover_) TakeOff(cover_.Get());
  toast_.Reset();
  cover_.Reset();
  coverLabel_.Reset();
  coverDone_ = nullptr;
}

}  // namespace tev::host
