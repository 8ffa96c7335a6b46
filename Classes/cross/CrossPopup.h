// The full-screen promotion shown over the main scene after the splash: the picture of the
// catalogue entry under the stored cursor, with a close button in its top-right corner. A tap
// on the picture opens the game's store page; closing steps on to the next entry whose
// picture is on the device, and the popup removes itself after the last one. Every showing
// and every tap is reported to the host for analytics.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Layer.h"

namespace tev {
class EventListenerKeyboard;
class Menu;
}  // namespace tev

class CrossPopup : public tev::Layer {
 public:
  using Callback = std::function<void()>;

  static constexpr float kWidth = 720.0f;
  static constexpr float kHeight = 1280.0f;
  static constexpr uint8_t kShadeOpacity = 204;
  static constexpr int kImageZOrder = 10;
  static constexpr int kCloseZOrder = 15;
  // The host's code of the store a tapped game is opened in.
  static constexpr int kMarketCode = 4;
  static constexpr const char* kCloseImage = "etc/cross_close.webp";

  // Null when there is nothing to show. `callback` runs on every press of the picture or the
  // close button (and the back key).
  static CrossPopup* CreateLayer(Callback callback);

  const char* GetKind() const override { return "CrossPopup"; }

  // Shows the next entry whose picture can be shown; false when none is left.
  bool checkPopUpProcess();
  // The player tapped the promotion picture.
  void cross_ok();
  // 0: the picture, 1: the close button.
  void callback_btn(tev::Ref* sender, int button);

  void OnEnter() override;
  void OnExit() override;

 protected:
  CrossPopup() = default;
  ~CrossPopup() override;
  bool Init() override;

 private:
  void AdvanceCursor(int index, int count);
  void ShowEntry(const std::string& path);
  void Report(const char* key, const char* pushEvent, const char* noticeEvent,
              const std::string& package);
  // The close button's steps: the next entry, or the popup goes.
  void ShowNextOrClose();

  Callback callback;
  tev::EventListenerKeyboard* keyListener = nullptr;  // retained
  tev::Menu* menu = nullptr;
};
