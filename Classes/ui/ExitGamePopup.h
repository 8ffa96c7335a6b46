// The question whether to quit the game, opened by the main scene's back key.
#pragma once

#include "ui/MessagePanelPopup.h"

class ExitGamePopup : public MessagePanelPopup {
 public:
  // No control calls `moreGames`; it is kept for the opener's sake.
  static ExitGamePopup* CreateLayer(Callback yes, Callback no, Callback moreGames);

  const char* GetKind() const override { return "ExitGamePopup"; }

  void OnRefresh() override;
  void OnClick_Yes(tev::Ref* sender);
  void OnClick_No(tev::Ref* sender);

 private:
  ExitGamePopup() = default;
  static ExitGamePopup* create();
  void OnSetNodes() override;
  void OnBackKey() override { OnClick_No(nullptr); }

  Callback yesCallback;
  Callback noCallback;
  Callback moreGamesCallback;
};
