// The offer of 30 gold for a rewarded video, up to 30 videos a day.
#pragma once

#include "ui/AdOfferPopup.h"

using ButtonKindGold = AdOfferButton;

class AddGoldAd : public AdOfferPopup {
 public:
  static constexpr int kDailyLimit = 30;

  static AddGoldAd* CreateLayer(Callback close);

  const char* GetKind() const override { return "AddGoldAd"; }

 private:
  AddGoldAd();
};
