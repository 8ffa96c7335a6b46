// The matching popup of a match: opened by the bridge when the host's game service starts
// looking for an opponent. It shows the player's flag and name against a spinning roulette
// of flags; when the opponent is known it shows both players and starts the match 2 s later.
// If nobody answers within 20 s it stands in a substitute with a made-up name and flag and
// starts alone. Cancel (or the back key, or the host saying the opponent left) closes it and
// tells the host.
//
// Timers run on the popup, so stopping its actions drops them: tag 1 the wait for an
// opponent, tag 2 the start after both are shown. The roulette runs on its own node.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/PopupLayer.h"

namespace tev {
class Label;
class Sprite;
}  // namespace tev

class MultiMatchPopup : public PopupLayer {
 public:
  static constexpr int kWaitTag = 1;
  static constexpr int kStartTag = 2;

  // `close` is called when the popup closes itself (not when the match replaces the scene).
  static MultiMatchPopup* CreateLayer(const std::string& text, Callback close);
  // Makes this the popup the bridge opens when the host starts matching (unless one is open).
  static void RegisterWithBridge();
  const char* GetKind() const override { return "MultiMatchPopup"; }

  // A match text and its map number (-1 draws one). Once both players are known, later
  // texts are ignored.
  void OnSetData(const std::string& text, int map);
  void OnRefresh() override;
  void OnClick_Cancel(tev::Ref* sender);

  const std::vector<std::string>& GetPieces() const { return pieces; }
  tev::Node* GetRoulette() const { return roulette; }

 private:
  MultiMatchPopup();
  static MultiMatchPopup* create();
  void OnSetNodes() override;
  void OnReceiveMessage(const HostProtocol::HostMessage& message) override;
  void OnExit() override;
  void OnBackKey() override { OnClick_Cancel(nullptr); }

  void SetRoulette(tev::Node* panel);
  void SpinRoulette(tev::Sprite* shown, tev::Sprite* next);
  void StartWithSubstitute(int map);
  void StartMatch(int map, const std::string& text);
  // Tells the host that matching ended without a match, then closes.
  void EndMatching(bool click);

  Callback closeCallback;
  bool started = false;  // the match scene replaces the screen
  std::string text;
  std::vector<std::string> pieces;

  tev::Sprite* ownFlag = nullptr;
  tev::Label* ownName = nullptr;
  tev::Sprite* opponentFlag = nullptr;
  tev::Label* opponentName = nullptr;
  tev::Node* roulette = nullptr;
  MyButton* cancelButton = nullptr;
};
