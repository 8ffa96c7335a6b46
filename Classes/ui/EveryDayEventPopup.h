// The greeting of a new day: the day's gold, which the daily cycle has already granted, with
// the daily animation. The back key confirms.
#pragma once

#include "ui/PopupLayer.h"

namespace tev {
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace tev

class EveryDayEventPopup : public PopupLayer {
 public:
  // `day`: the row of the daily reward table to show.
  static EveryDayEventPopup* CreateLayer(int day, Callback ok);

  const char* GetKind() const override { return "EveryDayEventPopup"; }

  void OnRefresh() override;
  void OnClick_Ok(tev::Ref* sender);

  tev::Label* GetGoldLabel() const { return goldLabel; }

 private:
  EveryDayEventPopup() = default;
  static EveryDayEventPopup* create();
  void OnSetNodes() override;
  void OnBackKey() override { OnClick_Ok(nullptr); }

  int day = 0;
  Callback okCallback;
  tev::Scale9Sprite* frame = nullptr;
  tev::Sprite* title = nullptr;
  tev::Node* content = nullptr;
  tev::Label* goldLabel = nullptr;
};
