// Gold that the host has granted, shown until the player confirms. The back key is ignored.
#pragma once

#include "ui/PopupLayer.h"

namespace tev {
class Label;
class Scale9Sprite;
}  // namespace tev

class RewardPopup : public PopupLayer {
 public:
  static RewardPopup* CreateLayer(int amount, Callback ok);

  const char* GetKind() const override { return "RewardPopup"; }

  void OnRefresh() override;
  void OnClick_Ok(tev::Ref* sender);

  tev::Label* GetAmountLabel() const { return amountLabel; }

 private:
  RewardPopup() = default;
  static RewardPopup* create();
  void OnSetNodes() override;

  int amount = 0;
  Callback okCallback;
  tev::Scale9Sprite* frame = nullptr;
  tev::Label* amountLabel = nullptr;
};
