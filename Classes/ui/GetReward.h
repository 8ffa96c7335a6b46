// What a rewarded video earned, opened by the video offers: 30 gold or one item. Confirming
// makes no sound; the back key is ignored.
#pragma once

#include "ui/PopupLayer.h"

namespace tev {
class Label;
class Sprite;
}  // namespace tev

class GetReward : public PopupLayer {
 public:
  // Kinds: kGold, or an item kind (0 bomb, 1 teleport, 2 hint).
  static constexpr int kGold = -1;
  static constexpr int kGoldAmount = 30;

  static GetReward* CreateLayer(Callback ok, int kind);

  const char* GetKind() const override { return "GetReward"; }

  void OnRefresh() override;
  void OnClick_Btn(tev::Ref* sender);

  tev::Sprite* GetIcon() const { return icon; }
  tev::Label* GetCountLabel() const { return countLabel; }

 private:
  GetReward();
  static GetReward* create();
  void OnSetNodes() override;

  int kind = kGold;
  Callback okCallback;
  tev::Sprite* icon = nullptr;
  tev::Label* countLabel = nullptr;
};
