/*
 * Builds the option panel as a small tree, a container with a tint behind and a moving panel in
 * front, and runs it from slide-in to removal. CreateLayer makes the node, whose Init builds the
 * parts and starts the slide-in, then adds scale, back key and callback and fills pictures and
 * version through Refresh. The switches toggle a sound and call Refresh, which reads the settings
 * back from MainManager. Each way of closing calls SlideOut and StopInput; the closing flag lets
 * the slide-out begin once, and its last step calls the callback and removes the popup.
 */
#include "bridge/screens/GameOptionPopup.h"

#include <string>
#include <string_view>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/MainManager.h"
#include "state/TextManager.h"
#include "ui/MyButton.h"
#include "ui/Palette.h"
#include "ui/SoundSwitches.h"

namespace {

const tev::Vec2 kPanelBackgroundPosition(474.0f, 564.0f);
// The buttons and the version are children of the panel background, so these positions are in its
// space and the parts travel with it.
const tev::Vec2 kExitPosition(448.0f, 1070.0f);
const tev::Vec2 kMusicPosition(162.0f, 930.0f);
const tev::Vec2 kEffectPosition(332.0f, 930.0f);
const tev::Vec2 kVersionPosition(245.0f, 30.0f);
constexpr float kVersionFontSize = 30.0f;
constexpr const char* kOptionImage = "main_top_bt_option.webp";
constexpr std::string_view kArea = "00_main";

std::string SwitchImage(const char* frame) {
  return TextManager::GetLocalizedFrameName(MainManager::GetInstance()->languageIndex, kArea,
                                            frame);
}

// Whether a touch falls inside a node's box.
bool Holds(const tev::Node* node, const tev::Touch* touch) {
  // The box is in the parent's space, so the touch is brought there first; this keeps the test
  // right while the panel slides. With the popup unscaled at the origin and the panel at x 500, a
  // touch at x 974 becomes 474, the middle of the background.
  const tev::Node* parent = node->GetParent();
  const tev::Vec2 point =
      parent != nullptr ? parent->ConvertToNodeSpace(touch->GetLocation()) : touch->GetLocation();
  return node->GetBoundingBox().ContainsPoint(point);
}

}  // namespace

GameOptionPopup* GameOptionPopup::create() {
  return InitAndAutorelease(new GameOptionPopup());
}

GameOptionPopup* GameOptionPopup::CreateLayer(Callback close) {
  GameOptionPopup* popup = create();
  if (popup == nullptr) return nullptr;
  const tev::Vec2 safeArea = MainManager::GetInstance()->safeAreaScale;
  popup->SetScale(safeArea.x, safeArea.y);
  popup->EnableBackKey();
  popup->closeCallback = std::move(close);
  popup->Refresh();
  return popup;
}

bool GameOptionPopup::Init() {
  if (!Layer::Init()) return false;
  container = tev::Node::Create();
  // The container's fade reaches the panel through this switch, and the panel's own switch passes
  // it on to the background.
  container->SetCascadeOpacityEnabled(true);
  AddChild(container);

  const tev::Size visible = tev::Director::GetInstance()->GetVisibleSize();
  tint = tev::LayerColor::Create(kPopupTint, visible.width, visible.height);
  container->AddChild(tint, -1);
  tintListener = AddTouchListener(tint, true);

  panel = tev::Node::Create();
  panel->SetCascadeOpacityEnabled(true);
  container->AddChild(panel);
  panelBackground = tev::Sprite::CreateWithSpriteFrameName("side/side_bg.webp");
  panelBackground->SetPosition(kPanelBackgroundPosition);
  panelBackground->SetFlippedX(true);
  panel->AddChild(panelBackground);
  // The background swallows touches inside its box, so a tap on the panel does not reach the tint
  // and close it; a swipe begun here still does.
  panelListener = AddTouchListener(panelBackground, false);

  MyButton* exit = AddButton(kExitPosition, &GameOptionPopup::OnClick_Exit);
  exit->LoadTextureNormal(kOptionImage);
  exit->LoadTexturePressed(kOptionImage);
  exit->GetRendererClicked()->SetColor(kPressedGrey);
  musicButton = AddButton(kMusicPosition, &GameOptionPopup::OnClick_Sound_BGM);
  effectButton = AddButton(kEffectPosition, &GameOptionPopup::OnClick_Sound_Eff);

  versionLabel = tev::Label::CreateWithSystemFont("", "", kVersionFontSize, tev::Size(),
                                                  tev::TextHAlignment::Center);
  versionLabel->SetPosition(kVersionPosition);
  panelBackground->AddChild(versionLabel);

  SlideIn();
  return true;
}

MyButton* GameOptionPopup::AddButton(tev::Vec2 position,
                                     void (GameOptionPopup::*handler)(tev::Ref*)) {
  MyButton* button = MyButton::create(MyButton::kSpringBack, MyButton::kZoom);
  button->SetPosition(position);
  button->AddClickEventListener([this, handler](tev::Ref* sender) { (this->*handler)(sender); });
  panelBackground->AddChild(button);
  return button;
}

tev::EventListenerTouchOneByOne* GameOptionPopup::AddTouchListener(tev::Node* owner,
                                                                   bool hearsEnd) {
  auto* listener = tev::EventListenerTouchOneByOne::Create();
  listener->SetSwallowTouches(true);
  listener->onTouchBegan = [owner](tev::Touch* touch, tev::Event*) { return Holds(owner, touch); };
  listener->onTouchMoved = [this](tev::Touch* touch, tev::Event*) {
    // Measured from where the touch began, and to the right only: from x 300, a move to 400 does
    // nothing and one to 401 closes.
    if (touch->GetLocation().x - touch->GetStartLocation().x <= kSwipeDistance) return;
    SlideOut();
    StopInput();
  };
  if (hearsEnd) listener->onTouchEnded = [this](tev::Touch*, tev::Event*) { OnEventRemove(); };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, owner);
  return listener;
}

void GameOptionPopup::EnableBackKey() {
  backKeyListener = tev::EventListenerKeyboard::Create();
  backKeyListener->onKeyReleased = [this](tev::KeyCode key, tev::Event*) {
    if (key != tev::KeyCode::Back) return;
    // The close is queued as an action, so listeners are not removed from inside their own key
    // event. OnClick_Exit ignores its sender, so null will do.
    RunAction(tev::CallFunc::Create([this] { OnClick_Exit(nullptr); }));
  };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(backKeyListener, this);
}

void GameOptionPopup::StopInput() {
  // Set by CreateLayer and not by Init, hence the check; the other two listeners exist once Init
  // has succeeded.
  if (backKeyListener != nullptr) backKeyListener->SetEnabled(false);
  tintListener->SetEnabled(false);
  panelListener->SetEnabled(false);
  // The switches and the option button too: a closing panel takes no input.
  GetEventDispatcher()->PauseEventListenersForTarget(panelBackground, true);
}

void GameOptionPopup::Refresh() {
  MainManager* main = MainManager::GetInstance();
  musicButton->LoadTextureNormal(SwitchImage(MusicSwitchFrame(main->GetSound_Bgm())));
  effectButton->LoadTextureNormal(SwitchImage(EffectSwitchFrame(main->GetSound_Eff())));
  versionLabel->SetString("Ver " + main->appVersion);
}

void GameOptionPopup::SlideIn() {
  container->SetOpacity(0);
  container->RunAction(tev::FadeIn::Create(kSlideSeconds));
  panel->SetPosition(kSlideDistance, 0.0f);
  panel->RunAction(tev::MoveTo::Create(kSlideSeconds, tev::Vec2(0.0f, 0.0f)));
}

void GameOptionPopup::SlideOut() {
  if (closing) return;
  closing = true;
  // A slide-in may still be running and would pull against the way out. The panel leaves from
  // where it stands: stopped at x 250, it covers the other 250 in the same half second.
  container->StopAllActions();
  container->RunAction(tev::FadeOut::Create(kSlideSeconds));
  panel->StopAllActions();
  panel->RunAction(
      tev::Sequence::Create({tev::MoveTo::Create(kSlideSeconds, tev::Vec2(kSlideDistance, 0.0f)),
                             tev::CallFunc::Create([this] {
                               // The callback may be empty. It runs while the popup is still
                               // attached; the removal comes last because the popup may be gone
                               // after it.
                               if (closeCallback) closeCallback();
                               RemoveFromParentAndCleanup(true);
                             })}));
}

void GameOptionPopup::OnEventRemove() {
  SlideOut();
  // StopInput works through the raw listener pointers, so it must come before the removal, which
  // may free them.
  StopInput();
  GetEventDispatcher()->RemoveEventListenersForTarget(this, true);
}

void GameOptionPopup::OnClick_Exit(tev::Ref*) {
  OnEventRemove();
}

void GameOptionPopup::OnClick_Sound_BGM(tev::Ref*) {
  // Refresh picks the picture from the stored setting, so the toggle has to come first.
  ToggleMusic();
  Refresh();
}

void GameOptionPopup::OnClick_Sound_Eff(tev::Ref*) {
  ToggleEffects();
  Refresh();
}
