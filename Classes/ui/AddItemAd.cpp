/*
 * Supplies the item offer's pictures, counter, limit and registration call to AdOfferPopup, whose
 * kGoldReward goes unused here because grantsItem is true.
 */
#include "ui/AddItemAd.h"

#include "state/MainManager.h"

namespace {

const AdOfferPopup::Offer kItemOffer{
    "bgitem.png",
    "closeitem.png",
    "bigitem.png",
    "bgview.png",
    &UserInfo::seeItemAdCount,
    AddItemAd::kDailyLimit,
    0,
    &MainManager::InitItem,
    true,
};

}  // namespace

AddItemAd::AddItemAd() : AdOfferPopup(kItemOffer) {}

AddItemAd* AddItemAd::CreateLayer(Callback close) {
  // A null result is returned unopened.
  AddItemAd* popup = InitAndAutorelease(new AddItemAd());
  if (popup != nullptr) popup->Open(std::move(close));
  return popup;
}
