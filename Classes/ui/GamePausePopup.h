// The pause popup over the game scene: the control type, the music and effect switches (each
// saved the moment it is tapped), and exit, retry or continue, which are the scene's to do.
#pragma once

#include <array>

#include "ui/PopupLayer.h"

class MyButton;
namespace tev {
class Sprite;
}

class GamePausePopup : public PopupLayer {
 public:
  static constexpr int kControlCount = 3;

  // `flag` is kept and not used.
  static GamePausePopup* CreateLayer(bool flag, Callback exit, Callback retry, Callback resume);

  const char* GetKind() const override { return "GamePausePopup"; }

  void OnRefresh() override;
  void OnClick_Control(tev::Ref* sender, int control);
  void OnClick_Sound_Bgm(tev::Ref* sender);
  void OnClick_Sound_Eff(tev::Ref* sender);
  void OnClick_Exit(tev::Ref* sender);
  void OnClick_Retry(tev::Ref* sender);
  void OnClick_Continue(tev::Ref* sender);

 private:
  GamePausePopup() = default;
  static GamePausePopup* create();
  void OnSetNodes() override;
  void OnBackKey() override { OnClick_Continue(nullptr); }
  // A button of the popup; every one of them pops open.
  MyButton* AddPoppingButton(const std::string& frame, tev::Vec2 position, ClickHandler handler);

  bool flag = false;
  Callback exitCallback;
  Callback retryCallback;
  Callback continueCallback;
  MyButton* bgmButton = nullptr;
  MyButton* effButton = nullptr;
  std::array<tev::Sprite*, kControlCount> controlMarkers{};
};
