#include "ui/MainScene.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "bridge/NetworkManager.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TableView.h"
#include "state/MainManager.h"
#include "state/TextManager.h"
#include "ui/AddGoldAd.h"
#include "ui/AddItemAd.h"
#include "ui/ListItemDelegate.h"
#include "ui/ModalRule.h"
#include "ui/MyButton.h"
#include "ui/Palette.h"

namespace {

const tev::Vec2 kTitlePosition(208.0f, 1201.0f);
const tev::Vec2 kOptionPosition(660.0f, 79.0f);
const tev::Vec2 kGoldPosition(118.0f, 1100.0f);
constexpr int kGoldZOrder = 10;
constexpr float kGoldFontSize = 25.0f;
const tev::Vec2 kGoldLabelPosition(160.0f, 26.0f);
// From the coin's right edge to the label's anchor.
constexpr float kGoldLabelWidth = 108.0f;
const tev::Vec2 kGoldVideoPosition(270.0f, 1100.0f);
const tev::Vec2 kItemVideoPosition(360.0f, 1100.0f);
const tev::Vec2 kShopHolderPosition(890.0f, 1100.0f);
constexpr float kShopHolderScale = 0.8f;
const tev::Vec2 kShopPosition(-288.0f, 2.0f);
const tev::Size kTableSize(720.0f, 870.0f);
const tev::Vec2 kTablePosition(0.0f, 178.0f);
const tev::Vec2 kMakerPosition(360.0f, 75.0f);
constexpr float kMakerScale = 0.6f;
// Scheduled targets of this priority and higher are held by OnPause.
constexpr int kPauseMinPriority = -1;
constexpr const char* kMainMusic = "7";
constexpr const char* kTransitionWatch = "transition";

}  // namespace

MainScene::MainScene() : stageDelegate(std::make_unique<ListItemDelegate>(this)) {
  NetworkManager::GetInstance()->PushRefreshCallback(
      this, [this](const HostProtocol::HostMessage& message) { ReceiveMessage(message); });
}

MainScene::~MainScene() {
  NetworkManager::GetInstance()->PopRefreshCallback(this);
  // The table may outlive this layer in the release pool; it must not reach the delegate.
  if (stageTable != nullptr) {
    // The unique_ptr member frees the delegate as soon as this body ends, so both of the table's
    // pointers to it are cleared here. The table is null if Init stopped early.
    stageTable->SetDataSource(nullptr);
    stageTable->SetDelegate(nullptr);
  }
}

tev::Scene* MainScene::createScene() {
  tev::Scene* scene = tev::Scene::Create();
  // What most of its popups show: buttons and frames, the rewards' pictures (on the game
  // scene's sheet, resident when coming from a stage), the daily gift's skeleton. The offers'
  // large pictures are not kept: beside the rest they would pass the memory budget.
  scene->SetPicturesKeptReady(
      {"pList/02_common.plist", "pList/01_ingame.plist", "spine/kalvex.png"});
  scene->AddChild(create());
  return scene;
}

MainScene* MainScene::create() {
  return InitAndAutorelease(new MainScene());
}

// Looks only at the scene's direct children, where createScene puts the layer, and passes over
// popups, which are its siblings there.
MainScene* MainScene::GetMainLayer(tev::Node* scene) {
  if (scene == nullptr) return nullptr;
  for (tev::Node* child : scene->GetChildren()) {
    if (auto* main = dynamic_cast<MainScene*>(child)) return main;
  }
  return nullptr;
}

bool MainScene::Init() {
  if (!Layer::Init()) return false;
  MainManager* main = MainManager::GetInstance();
  const tev::Vec2 safeArea = main->safeAreaScale;
  SetScale(safeArea.x, safeArea.y);

  const tev::Size visible = tev::Director::GetInstance()->GetVisibleSize();
  tev::LayerColor* background =
      tev::LayerColor::Create(kBackgroundOrange, visible.width, visible.height);
  // Undoes the layer's own scale so that the background still fills the visible area: at a safe
  // area scale of 0.9 the result is 0.9 * (1 / 0.9) = 1. Neither factor may be 0.
  background->SetScale(1.0f / safeArea.x, 1.0f / safeArea.y);
  AddChild(background, -1);

  tev::Sprite* title = tev::Sprite::CreateWithSpriteFrameName(TextManager::GetLocalizedFrameName(
      main->languageIndex, PopupLayer::kMainArea, "main_title.webp"));
  title->SetPosition(kTitlePosition);
  AddChild(title);
  AddButton(title, "main_top_bt_option.webp", kOptionPosition, BUTTON_KIND_OPTION);

  tev::Sprite* gold = tev::Sprite::CreateWithSpriteFrameName("main_resources_gold.webp");
  gold->SetPosition(kGoldPosition);
  AddChild(gold, kGoldZOrder);
  goldLabel = tev::Label::CreateWithBMFont("fonts/num_stageon.fnt", "0");
  goldLabel->SetBMFontSize(kGoldFontSize);
  // Anchored at its right edge, the number grows to the left as it gets longer. Its width limit of
  // 108 puts the left end at 160 - 108 = 52.
  goldLabel->SetAnchorPoint({1.0f, 0.5f});
  goldLabel->SetPosition(kGoldLabelPosition);
  gold->AddChild(goldLabel);

  // Both are made even at their limits: the day's check may start the counters again while
  // this scene is up, and each refresh shows or hides them.
  goldVideoButton = AddButton(this, "gold.png", kGoldVideoPosition, BUTTON_KIND_GOLD_VIDEO);
  itemVideoButton = AddButton(this, "item.png", kItemVideoPosition, BUTTON_KIND_ITEM_VIDEO);

  tev::Sprite* shopHolder = tev::Sprite::Create();
  shopHolder->SetPosition(kShopHolderPosition);
  shopHolder->SetScale(kShopHolderScale);
  AddChild(shopHolder);
  // The holder's scale applies to this offset too, so the button lands at x 890 - 288 * 0.8 =
  // 659.6 in the layer.
  AddButton(shopHolder, "main_bt_shop.webp", kShopPosition, BUTTON_KIND_SHOP);

  stageTable = tev::TableView::Create(stageDelegate.get(), kTableSize);
  stageTable->SetDirection(tev::TableView::Direction::Vertical);
  stageTable->SetPosition(kTablePosition);
  stageTable->SetBounceable(false);
  stageTable->SetDelegate(stageDelegate.get());
  AddChild(stageTable);

  tev::Sprite* maker = tev::Sprite::CreateWithSpriteFrameName("velmora.png");
  maker->SetPosition(kMakerPosition);
  maker->SetScale(kMakerScale);
  AddChild(maker);

  AddKeyListener();
  return true;
}

// The click passes `kind` to OnClick_Btn, whose switch picks the popup. Only the two video buttons
// are kept by the caller, because Refresh shows and hides them.
MyButton* MainScene::AddButton(tev::Node* parent, const char* frame, tev::Vec2 position,
                               ButtonKind kind) {
  MyButton* button = MyButton::create(MyButton::kSpringBack, MyButton::kZoom);
  button->LoadTextureNormal(frame);
  button->SetPosition(position);
  button->AddClickEventListener([this, kind](tev::Ref* sender) { OnClick_Btn(sender, kind); });
  parent->AddChild(button);
  return button;
}

void MainScene::AddKeyListener() {
  auto* keys = tev::EventListenerKeyboard::Create();
  keys->onKeyReleased = [this, keys](tev::KeyCode key, tev::Event*) {
    if (key != tev::KeyCode::Back) return;
    // The check must run inside the action, not at the key event. If two releases are queued in
    // one frame, the first opens the quit popup and pauses this listener, and the second then
    // finds it paused and does nothing.
    RunAction(tev::CallFunc::Create([this, keys] {
      // A popup opened since the press (by an earlier press or a tap in the same frame) has
      // the input now.
      if (keys->IsPaused()) return;
      OnClick_Btn(nullptr, BUTTON_KIND_BACK);
    }));
  };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(keys, this);
}

void MainScene::OnEnter() {
  Layer::OnEnter();
  // Fills the labels and the list before the fade shows them; OnEnterTransitionDidFinish refreshes
  // once more afterwards.
  Refresh();
  WatchForTransitionEnd();
}

// The engine tells no scene that its entering fade has ended; input reaches a scene only
// once no transition runs, so the first frame that delivers to this scene marks the end.
void MainScene::WatchForTransitionEnd() {
  Schedule(
      [this](float) {
        // The watch runs every frame (interval 0) until the dispatcher's root is this layer's
        // scene. It then removes itself, so the end of the transition is reported once per
        // entering.
        if (GetEventDispatcher()->GetRoot() != GetParent()) return;
        Unschedule(kTransitionWatch);
        OnEnterTransitionDidFinish();
      },
      0.0f, kTransitionWatch);
}

void MainScene::OnEnterTransitionDidFinish() {
  Refresh();
  RunAction(tev::Sequence::Create(
      {tev::DelayTime::Create(kEventCheckDelay), tev::CallFunc::Create([this] { CheckEvent(); })}));
}

void MainScene::Refresh() {
  // Together these two calls leave nothing held: OnResume also wakes the targets remembered from
  // an earlier OnPause and empties both sets.
  OnPause(true, true);
  OnResume();
  RunAction(tev::CallFunc::Create(
      [] { AudioManager::GetInstance()->playBgm(kMainMusic, true, 0.0f, nullptr); }));

  MainManager* main = MainManager::GetInstance();
  goldLabel->SetString(std::to_string(main->GetGold()));
  // Must follow SetString, since the fit depends on the width of the new text.
  goldLabel->FitToWidth(kGoldLabelWidth);
  ScrollToProgress();
  // The reload replaces the stage buttons, so it waits for the action step instead of running
  // inside the caller.
  RunAction(tev::CallFunc::Create([this] { stageTable->ReloadData(); }));

  // The offer disappears when the day's count reaches the limit. CheckEvent sets both counts to 0
  // on a new day, and the refresh after its popup closes brings the buttons back.
  goldVideoButton->SetVisible(main->GetUser()->seeGoldAdCount < AddGoldAd::kDailyLimit);
  itemVideoButton->SetVisible(main->GetUser()->seeItemAdCount < AddItemAd::kDailyLimit);
}

// The row of the next stage to play comes to the bottom of the list.
void MainScene::ScrollToProgress() {
  const int clearIndex = MainManager::GetInstance()->GetStageClearIndex();
  // With clearIndex 11, stages 1 to 12 are cleared and 12 / 5 = 2 full rows lie below stage 13, so
  // the list moves down by 2 * 170 = 340. With nothing cleared (-1) the result is 0. The clamp
  // keeps the last rows from scrolling past the end of the list.
  const int rowsUp = (clearIndex + 1) / ListItemDelegate::kSlotsPerRow;
  const float y =
      std::clamp(-ListItemDelegate::kRowHeight * static_cast<float>(rowsUp),
                 stageTable->MinContainerOffset().y, stageTable->MaxContainerOffset().y);
  stageTable->SetContentOffset({0.0f, y}, false);
}

void MainScene::OnPause(bool actions, bool schedulers) {
  tev::Director* director = tev::Director::GetInstance();
  if (actions) {
    for (tev::Node* target : director->GetActionManager()->PauseAllRunningActions()) {
      // Repeated calls add to the set, so one OnResume releases everything held since the last
      // one.
      pausedActionTargets.insert(target);
    }
  }
  if (schedulers) {
    for (tev::Ref* target :
         director->GetScheduler()->PauseAllTargetsWithMinPriority(kPauseMinPriority)) {
      pausedScheduleTargets.insert(target);
    }
  }
}

void MainScene::OnResume() {
  tev::Director* director = tev::Director::GetInstance();
  director->GetActionManager()->ResumeTargets(pausedActionTargets);
  director->GetScheduler()->ResumeTargets(pausedScheduleTargets);
  // Emptied so that a later OnResume cannot wake targets that something else has paused since.
  pausedActionTargets.clear();
  pausedScheduleTargets.clear();
}
