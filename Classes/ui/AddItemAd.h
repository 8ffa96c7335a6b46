// The offer of one random item (bomb, teleport or hint) for a rewarded video, up to 5 videos
// a day.
#pragma once

#include "ui/AdOfferPopup.h"

using ButtonKindItem = AdOfferButton;

class AddItemAd : public AdOfferPopup {
 public:
  static constexpr int kDailyLimit = 5;

  static AddItemAd* CreateLayer(Callback close);

  const char* GetKind() const override { return "AddItemAd"; }

 private:
  AddItemAd();
};
