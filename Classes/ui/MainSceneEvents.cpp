// The main scene's answers: its buttons and stages, the host's messages, the daily check and
// the cross-promotion popup. Whatever changes the scene graph in answer to the host or a key
// is queued as an action and runs in the next action step.
#include "audio/AudioManager.h"
#include "bridge/HostProtocol.h"
#include "cross/CrossPopup.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scene.h"
#include "engine/base/TransitionFade.h"
#include "engine/platform/Log.h"
#include "state/FileManager.h"
#include "state/MainManager.h"
#include "state/Navigation.h"
#include "state/TextManager.h"
#include "ui/AddGoldAd.h"
#include "ui/AddItemAd.h"
#include "ui/EveryDayEventPopup.h"
#include "ui/ExitGamePopup.h"
#include "ui/MainScene.h"
#include "ui/MessagePopup.h"
#include "ui/ModalRule.h"
#include "ui/RewardPopup.h"
#include "ui/ShopPopup.h"

namespace {

constexpr int kCrossPopupZOrder = 100;

void PlayClick() {
  AudioManager::GetInstance()->playEff("1", false);
}

// Gives input back to the child of `scene` just below its topmost one: the screen beneath a
// popup that is about to close.
void ResumeChildBelowTop(tev::Node* scene) {
  if (scene == nullptr) return;
  const auto& children = scene->GetChildren();
  if (children.size() >= 2) ResumeScreenInput(children[children.size() - 2]);
}

}  // namespace

void MainScene::OnClick_Btn(tev::Ref*, ButtonKind kind) {
  PlayClick();
  switch (kind) {
    case BUTTON_KIND_BACK:
      OpenPopup(ExitGamePopup::CreateLayer(
          ResumeInputThen(this, [] { tev::Director::GetInstance()->End(); }), ResumeInputThen(this),
          {}));
      break;
    case BUTTON_KIND_OPTION:
      if (Navigation::Get().optionPanel) {
        OpenPopup(Navigation::Get().optionPanel(ResumeInputThen(this)));
      }
      break;
    case BUTTON_KIND_SHOP:
      OpenPopup(ShopPopup::CreateLayer(false, ResumeAndRefresh()));
      break;
    case BUTTON_KIND_GOLD_VIDEO:
      OpenPopup(AddGoldAd::CreateLayer(ResumeAndRefresh()));
      break;
    case BUTTON_KIND_ITEM_VIDEO:
      OpenPopup(AddItemAd::CreateLayer(ResumeAndRefresh()));
      break;
  }
}

void MainScene::OnClick_Stage(tev::Ref*, int stage) {
  const Navigation& to = Navigation::Get();
  if (!to.canPlayStage || !to.stageScene || !to.canPlayStage(stage)) {
    tev::Log("MainScene : stage %d cannot be played", stage);
    return;
  }
  PlayClick();
  tev::Scene* game = to.stageScene(stage);
  tev::Director::GetInstance()->ReplaceScene(tev::TransitionFade::Create(kFadeSeconds, game));
}

void MainScene::OpenPopup(tev::Node* popup) {
  if (popup == nullptr) return;
  PauseScreenInput(this);
  ShowPopupOver(this, popup);
  // Beneath the promotion it waits for the promotion to close.
  if (promotion != nullptr && popup->GetParent() != nullptr) PauseScreenInput(popup);
}

PopupLayer::Callback MainScene::ResumeAndRefresh() {
  return ResumeInputThen(this, [this] { Refresh(); });
}

void MainScene::ReceiveMessage(const HostProtocol::HostMessage& message) {
  if (message.Letter() == HostProtocol::kReloadUser) {
    RunAction(tev::CallFunc::Create([this] { Refresh(); }));
  } else if (const int32_t* gold = message.Get<HostProtocol::kGoldGranted>()) {
    const int amount = *gold;
    RunAction(tev::CallFunc::Create([this, amount] { ShowHostReward(amount); }));
  }
}

void MainScene::ShowHostReward(int amount) {
  tev::Node* scene = GetParent();
  if (scene == nullptr) return;
  // Everything on screen is held until the notice is confirmed; under a promotion the notice
  // waits beneath it, and the promotion can still be closed.
  for (tev::Node* child : scene->GetChildren()) {
    if (child != promotion.Get()) PauseScreenInput(child);
  }
  // The popups hold this layer, not the scene that holds them.
  tev::RefPtr<MainScene> self(this);
  tev::Node* popup = nullptr;
  if (amount >= 1) {
    popup = RewardPopup::CreateLayer(amount, [self] {
      ResumeChildBelowTop(self->GetParent());
      self->Refresh();
    });
  } else {
    popup = MessagePopup::CreateLayer(
        TextManager::GetInstance()->GetText(TEXT_NO_GOLD_GRANTED), MESSAGE_POPUP_CONFIRM,
        [self] { ResumeChildBelowTop(self->GetParent()); }, [] {});
  }
  if (popup == nullptr) return;
  scene->AddChild(popup);
  if (promotion != nullptr) PauseScreenInput(popup);
}

void MainScene::CheckEvent() {
  RunAction(tev::CallFunc::Create([this] {
    MainManager* main = MainManager::GetInstance();
    if (!main->EventNewDay()) return;
    UserInfo* user = main->GetUser();
    user->seeGoldAdCount = 0;
    user->seeItemAdCount = 0;
    FileManager::GetInstance()->WriteUserFile(user);
    OpenPopup(EveryDayEventPopup::CreateLayer(main->GetEverydayEventIndex(), ResumeAndRefresh()));
  }));
}

// The promotion calls back on every press, before it shows the next entry or goes; the main
// layer may not take input while an entry still shows, so the check waits for the next step.
void MainScene::OnCrossPopup() {
  tev::Node* popup = CreateCrossPopup(
      [this] { RunAction(tev::CallFunc::Create([this] { OnPromotionPress(); })); });
  if (popup == nullptr || GetParent() == nullptr) return;
  promotion = popup;
  RunAction(tev::CallFunc::Create([this] { PauseScreenInput(this); }));
  GetParent()->AddChild(popup, kCrossPopupZOrder);
}

void MainScene::OnPromotionPress() {
  if (promotion == nullptr || promotion->GetParent() != nullptr) return;
  promotion.Reset();
  // The main layer, or the popup that opened beneath the promotion and holds it.
  if (tev::Node* scene = GetParent(); scene != nullptr && !scene->GetChildren().empty()) {
    ResumeScreenInput(scene->GetChildren().back());
  }
}

tev::Node* MainScene::CreateCrossPopup(PopupLayer::Callback close) {
  return CrossPopup::CreateLayer(std::move(close));
}
