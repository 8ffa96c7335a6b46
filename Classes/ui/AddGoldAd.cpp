/*
 * Supplies the gold offer's pictures, counter, limit and registration call to AdOfferPopup, and
 * creates and opens the popup.
 */
#include "ui/AddGoldAd.h"

#include "state/MainManager.h"

namespace {

const AdOfferPopup::Offer kGoldOffer{
    "bggold.png",
    "close.png",
    "biggold.png",
    "bgview.png",
    &UserInfo::seeGoldAdCount,
    AddGoldAd::kDailyLimit,
    -1,
    &MainManager::InitGold,
    false,
};

}  // namespace

AddGoldAd::AddGoldAd() : AdOfferPopup(kGoldOffer) {}

AddGoldAd* AddGoldAd::CreateLayer(Callback close) {
  AddGoldAd* popup = InitAndAutorelease(new AddGoldAd());
  // Without a popup, `close` is neither stored nor called.
  if (popup != nullptr) popup->Open(std::move(close));
  return popup;
}
