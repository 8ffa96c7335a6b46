/*
 * Builds the page once, in Init, from a single random draw of icons, and then only answers buttons
 * and the back key. Positions are shares of the visible size, and one factor k, measured on the
 * background picture, scales the pictures placed over it. Icon taps and the more-games button go
 * out through NetworkManager; the close button, the start button and the back key meet in
 * menuStartCallback, which fades to the main scene.
 */
#include "cross/MoreScene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/AudioManager.h"
#include "bridge/NetworkManager.h"
#include "cross/MoreManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "state/MainManager.h"
#include "state/Navigation.h"

namespace {

void PlayClick() {
  AudioManager::GetInstance()->playEff("1", false);
}

tev::MenuItemImage* PictureButton(const std::string& file, tev::MenuItem::Callback callback) {
  // The same file serves for both looks, so the tint is what shows a press.
  tev::MenuItemImage* item = tev::MenuItemImage::Create(file, file, "", std::move(callback));
  item->GetSelectedImage()->SetColor(MoreScene::kPressedTint);
  return item;
}

// A menu of one button, laid over its parent's space.
void AddButton(tev::Node* parent, tev::MenuItemImage* item) {
  tev::Menu* menu = tev::Menu::CreateWithItem(item);
  menu->SetPosition(0.0f, 0.0f);
  parent->AddChild(menu);
}

}  // namespace

tev::Scene* MoreScene::CreateScene() {
  tev::Scene* scene = tev::Scene::Create();
  scene->AddChild(create());
  return scene;
}

MoreScene* MoreScene::create() {
  return InitAndAutorelease(new MoreScene());
}

bool MoreScene::Init() {
  if (!Layer::Init()) return false;
  AddKeyListener();
  const tev::Vec2 safeArea = MainManager::GetInstance()->safeAreaScale;
  SetScale(safeArea.x, safeArea.y);

  MoreManager* more = MoreManager::getInstance();
  std::array<_IconInfo, MoreManager::kIconCount> icons;
  _MoreEtcImgInfo etc;
  // Fills nothing unless the catalogue is ready, so the page has to be created after that.
  more->getIconlist(icons, etc);
  const MoreLayout& layout = more->getScreen() == QNLR_SCREEN_COL ? kColLayout : kRowLayout;

  const tev::Size visible = tev::Director::GetInstance()->GetVisibleSize();
  const float W = std::trunc(visible.width);
  const float H = std::trunc(visible.height);

  tev::Sprite* background = tev::Sprite::Create(etc.path[MORE_ETC_BACKGROUND]);
  background->SetPosition(std::trunc(W / 2), std::trunc(H / 2));
  // Undoes the layer's own safe-area scale, so the background keeps its full size: with 0.9 the
  // sprite gets about 1.11, and the two multiply to 1.
  background->SetScale(1.0f / safeArea.x, 1.0f / safeArea.y);
  AddChild(background);
  const tev::Size backgroundSize = background->GetContentSize();
  // The smaller ratio fits both directions: a 1080 x 1920 background on a 720 x 1280 view gives k
  // = 0.667. A picture without a size gives 1 instead of a division by zero.
  const float k = backgroundSize.width > 0.0f && backgroundSize.height > 0.0f
                      ? std::min(W / backgroundSize.width, H / backgroundSize.height)
                      : 1.0f;

  for (int i = 0; i < MoreManager::kIconCount; ++i) {
    const _IconInfo& icon = icons[i];
    if (icon.path.empty()) continue;
    // Slots fill from the bottom row up. In the column layout slot 7 is row 2, column 1, so its
    // left edge is at 0.047 + 0.328 = 0.375 of W and its bottom at 0.164 + 2 x 0.179 = 0.522 of H.
    const int row = i / layout.columns;
    const int column = i % layout.columns;
    tev::Sprite* back = tev::Sprite::Create(etc.path[MORE_ETC_ICONBACK]);
    back->SetAnchorPoint({0.0f, 0.0f});
    back->SetScale(k);
    back->SetPosition(W * (layout.left + layout.columnPitch * column),
                      H * (layout.bottom + layout.rowPitch * row));
    AddChild(back);

    // Copied for the lambda, since icons is a local array that is gone by the time of a tap.
    const std::string package = icon.package;
    tev::MenuItemImage* button =
        PictureButton(icon.path, [this, package](tev::Ref*) { menuItemsCallback(package); });
    button->SetAnchorPoint({0.5f, 1.0f});
    const tev::Size backSize = back->GetContentSize();
    button->SetPosition(backSize.width * 0.5f, backSize.height);
    if (icon.state == 1) {
      button->SetCascadeOpacityEnabled(true);
      button->SetOpacity(kInstalledOpacity);
      tev::Sprite* badge = tev::Sprite::Create(etc.path[MORE_ETC_GOTIT]);
      badge->SetAnchorPoint({0.5f, 0.0f});
      badge->SetPosition(button->GetContentSize().width * 0.5f, 0.0f);
      button->AddChild(badge, 1);
    }
    AddButton(back, button);
  }

  tev::MenuItemImage* close =
      PictureButton(etc.path[MORE_ETC_CLOSE], [this](tev::Ref*) { menuStartCallback(); });
  close->SetAnchorPoint({1.0f, 1.0f});
  close->SetScale(k);
  close->SetPosition(W, H);
  AddButton(this, close);

  tev::MenuItemImage* moreGames =
      PictureButton(etc.path[MORE_ETC_MORE], [this](tev::Ref*) { menuMoreCallback(); });
  moreGames->SetAnchorPoint({0.0f, 0.0f});
  moreGames->SetScale(k);
  moreGames->SetPosition(W * layout.left, H * layout.buttonBottom);
  AddButton(this, moreGames);

  tev::MenuItemImage* start =
      PictureButton(etc.path[MORE_ETC_START], [this](tev::Ref*) { menuStartCallback(); });
  const tev::Size startSize = start->GetContentSize();
  start->SetScale(k);
  // The position is the button's centre, so half its scaled size is added to the margins. At W =
  // 720 and k = 1, a button 200 wide in the column layout sits at 720 - 33.84 - 100 = 586.16.
  start->SetPosition(W - W * layout.startRight - startSize.width * k / 2,
                     H * layout.buttonBottom + startSize.height * k / 2);
  // Both targets include k because ScaleTo sets an absolute scale; a bare 1.03 would lose the fit
  // to the screen. One cycle takes 0.35 + 0.01 + 0.35 = 0.71 s.
  start->RunAction(tev::RepeatForever::Create(tev::Sequence::Create(
      {tev::ScaleTo::Create(kPulseSeconds, kPulseScale * k), tev::DelayTime::Create(kPulsePause),
       tev::ScaleTo::Create(kPulseSeconds, k)})));
  AddButton(this, start);
  return true;
}

void MoreScene::AddKeyListener() {
  auto* keys = tev::EventListenerKeyboard::Create();
  keys->onKeyReleased = [this](tev::KeyCode key, tev::Event*) {
    if (key != tev::KeyCode::Back) return;
    // Leaves through an action rather than replacing the scene directly in the key handler.
    RunAction(tev::CallFunc::Create([this] { menuStartCallback(); }));
  };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(keys, this);
}

void MoreScene::menuItemsCallback(const std::string& package) {
  PlayClick();
  NetworkManager::GetInstance()->SendReview(package);
}

void MoreScene::menuMoreCallback() {
  PlayClick();
  NetworkManager::GetInstance()->SendMoreGame();
}

void MoreScene::menuStartCallback() {
  PlayClick();
  const Navigation& to = Navigation::Get();
  // Without a main scene to go to, the click sounds and the page stays.
  if (!to.mainScene) return;
  tev::Director::GetInstance()->ReplaceScene(
      tev::TransitionFade::Create(kFadeSeconds, to.mainScene()));
}
