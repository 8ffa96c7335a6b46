/*
 * Carries a popup from construction to removal. Init makes the root and the tint and then hands
 * over to the subclass's OnSetNodes; PrepareForOpening and the subclass's OnRefresh follow once
 * those nodes exist. Input that ends the popup goes through ClosePopup, which the `closed` flag
 * lets through once. A popup that called ListenToBridge stays registered with the bridge until its
 * destructor takes it off.
 */
#include "ui/PopupLayer.h"

#include "audio/AudioManager.h"
#include "bridge/NetworkManager.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "state/MainManager.h"
#include "state/TextManager.h"
#include "ui/MyButton.h"
#include "ui/Palette.h"

namespace {
// A warm light orange at 80 % over whatever lies beneath, the same in every popup.
constexpr int kBackgroundZ = -2;
constexpr float kPopDuration = 0.5f;
constexpr float kPopPeriod = 0.3f;
constexpr float kImagePopStart = 0.95f;

tev::Action* ElasticToFullSize() {
  return tev::EaseElasticOut::Create(tev::ScaleTo::Create(kPopDuration, 1.0f), kPopPeriod);
}
}  // namespace

// The callback given to the bridge captures a bare `this`, so it must be withdrawn before the
// popup's memory goes.
PopupLayer::~PopupLayer() {
  if (listening) NetworkManager::GetInstance()->PopRefreshCallback(this);
}

bool PopupLayer::Init() {
  if (!Layer::Init()) return false;
  root = tev::Node::Create();
  AddChild(root, 0);
  const tev::Size visible = tev::Director::GetInstance()->GetVisibleSize();
  root->AddChild(tev::LayerColor::Create(kPopupTint, visible.width, visible.height), kBackgroundZ);
  // This runs inside create(), before CreateLayer stores the parameters, so an override still sees
  // them at their defaults.
  OnSetNodes();
  return true;
}

void PopupLayer::PrepareForOpening() {
  const tev::Vec2 scale = MainManager::GetInstance()->safeAreaScale;
  SetScale(scale.x, scale.y);

  auto* keys = tev::EventListenerKeyboard::Create();
  keys->onKeyReleased = [this](tev::KeyCode key, tev::Event*) {
    // A popup hidden for a while (the result during the replay) is not there to answer, also
    // when a tap of the same frame hid it before the key's turn came.
    if (key != tev::KeyCode::Back || !root->IsVisible()) return;
    RunAction(tev::CallFunc::Create([this] {
      if (root->IsVisible()) OnBackKey();
    }));
  };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(keys, this);
}

void PopupLayer::ListenToBridge() {
  listening = true;
  NetworkManager::GetInstance()->PushRefreshCallback(
      this, [this](const HostProtocol::HostMessage& message) { OnReceiveMessage(message); });
}

void PopupLayer::ClosePopup(const Callback& outcome, bool click) {
  if (closed) return;
  // Set before the callback runs, so an outcome that leads back into ClosePopup returns at the
  // check above.
  closed = true;
  if (click) PlayClick();
  tev::RefGuard keep(this);  // the callback may take the popup's parent down with it
  // `outcome` may refer to a member of this popup, as ShopPopup's closeCallback does, so the guard
  // also keeps the function itself alive while it runs.
  if (outcome) outcome();
  RemoveFromParentAndCleanup(true);
}

MyButton* PopupLayer::AddButton(tev::Node* parent, const std::string& frame, tev::Vec2 position,
                                ClickHandler handler, int localZOrder) {
  MyButton* button = MyButton::create(MyButton::kSpringBack, MyButton::kZoom);
  button->LoadTextureNormal(frame);
  button->SetPosition(position);
  button->AddClickEventListener(std::move(handler));
  parent->AddChild(button, localZOrder);
  return button;
}

std::string PopupLayer::Localized(std::string_view area, std::string_view path) {
  return TextManager::GetLocalizedFrameName(MainManager::GetInstance()->languageIndex, area, path);
}

void PopupLayer::PlayClick() {
  AudioManager::GetInstance()->playEff("1", false);
}

void PopupLayer::RunFramePop(tev::Node* frame) {
  // Without this, a pop restarted while an earlier one still runs would leave two scalings working
  // on the same node.
  frame->StopAllActions();
  frame->SetScaleY(0.0f);
  frame->RunAction(ElasticToFullSize());
}

void PopupLayer::RunImagePop(tev::Node* image) {
  image->StopAllActions();
  image->SetScale(kImagePopStart);
  image->RunAction(ElasticToFullSize());
}
