/*
 * Builds the pause menu and draws its state from MainManager; the popup holds no copy of the
 * control type or of the two sound settings. A tap on a control or a switch first changes the
 * setting and then calls OnRefresh, which reads the settings back and updates both switches and
 * all markers together. Exit, retry and continue only pass their callback to ClosePopup, and the
 * back key acts as continue. The nodes must exist before OnRefresh runs, since it uses the buttons
 * and markers without a null check.
 */
#include "ui/GamePausePopup.h"

#include <string>

#include "engine/nodes/Sprite.h"
#include "state/MainManager.h"
#include "ui/MyButton.h"
#include "ui/SoundSwitches.h"

namespace {
// The control buttons stand in a row at x = 183, 363 and 543, one step of 180 apart.
constexpr float kControlX = 183.0f;
constexpr float kControlStep = 180.0f;
constexpr float kControlY = 579.0f;

}  // namespace

GamePausePopup* GamePausePopup::create() {
  return InitAndAutorelease(new GamePausePopup());
}

GamePausePopup* GamePausePopup::CreateLayer(bool flag, Callback exit, Callback retry,
                                            Callback resume) {
  GamePausePopup* popup = create();
  if (popup == nullptr) return nullptr;
  popup->PrepareForOpening();
  popup->flag = flag;
  popup->exitCallback = std::move(exit);
  popup->retryCallback = std::move(retry);
  popup->continueCallback = std::move(resume);
  popup->OnRefresh();
  return popup;
}

MyButton* GamePausePopup::AddPoppingButton(const std::string& frame, tev::Vec2 position,
                                           ClickHandler handler) {
  MyButton* button = AddButton(root, frame, position, std::move(handler));
  RunImagePop(button);
  return button;
}

void GamePausePopup::OnSetNodes() {
  for (int i = 0; i < kControlCount; ++i) {
    // Picture names count from 1, while the index given to OnClick_Control counts from 0: index 2
    // shows pause_bt_control3.webp.
    MyButton* button =
        AddPoppingButton("pause/pause_bt_control" + std::to_string(i + 1) + ".webp",
                         {kControlX + kControlStep * static_cast<float>(i), kControlY},
                         [this, i](tev::Ref* sender) { OnClick_Control(sender, i); });
    tev::Sprite* marker = tev::Sprite::CreateWithSpriteFrameName("pause/pause_select.webp");
    // The marker becomes a child of the button's picture, so it follows that picture's movement
    // and scale. Its position is therefore in the picture's own coordinates.
    marker->SetPosition(button->GetRendererNormal()->GetAnchorPointInPoints());
    marker->SetVisible(false);
    button->GetRendererNormal()->AddChild(marker);
    controlMarkers[static_cast<size_t>(i)] = marker;
  }
  // The switches first show the plain pictures; OnRefresh localizes them.
  bgmButton = AddPoppingButton(MusicSwitchFrame(true), {278, 436},
                               [this](tev::Ref* sender) { OnClick_Sound_Bgm(sender); });
  effButton = AddPoppingButton(EffectSwitchFrame(true), {448, 436},
                               [this](tev::Ref* sender) { OnClick_Sound_Eff(sender); });
  AddPoppingButton(Localized(kInGameArea, "pause/pause_bt_exit.webp"), {363, 314},
                   [this](tev::Ref* sender) { OnClick_Exit(sender); });
  AddPoppingButton(Localized(kInGameArea, "pause/pause_bt_retry.webp"), {363, 193},
                   [this](tev::Ref* sender) { OnClick_Retry(sender); });
  AddPoppingButton(Localized(kInGameArea, "pause/pause_bt_continue.webp"), {363, 72},
                   [this](tev::Ref* sender) { OnClick_Continue(sender); });
}

void GamePausePopup::OnRefresh() {
  const MainManager* main = MainManager::GetInstance();
  bgmButton->LoadTextureNormal(Localized(kMainArea, MusicSwitchFrame(main->GetSound_Bgm())));
  effButton->LoadTextureNormal(Localized(kMainArea, EffectSwitchFrame(main->GetSound_Eff())));
  for (int i = 0; i < kControlCount; ++i) {
    // At most one marker matches; a stored control outside 0..2 leaves all three hidden.
    controlMarkers[static_cast<size_t>(i)]->SetVisible(main->GetControl() == i);
  }
}

void GamePausePopup::OnClick_Control(tev::Ref*, int control) {
  PlayClick();
  MainManager::GetInstance()->SetControl(control);
  OnRefresh();
}

void GamePausePopup::OnClick_Sound_Bgm(tev::Ref*) {
  ToggleMusic();
  OnRefresh();
}

void GamePausePopup::OnClick_Sound_Eff(tev::Ref*) {
  ToggleEffects();
  OnRefresh();
}

void GamePausePopup::OnClick_Exit(tev::Ref*) {
  ClosePopup(exitCallback);
}

void GamePausePopup::OnClick_Retry(tev::Ref*) {
  ClosePopup(retryCallback);
}

void GamePausePopup::OnClick_Continue(tev::Ref*) {
  ClosePopup(continueCallback);
}
