// A rewarded-video offer: the player asks the host to play a video, and when the host reports
// the video's end the popup grants the reward, counts the video against the day's limit, saves
// and shows what was earned. The gold and item offers (AddGoldAd, AddItemAd) are this popup
// with their own values.
//
// While a video is asked for, the popup is registered with the player state as the one the
// host's report goes to; it withdraws when destroyed, so a late report grants nothing.
#pragma once

#include "bridge/HostProtocol.h"
#include "state/RewardedAdPopup.h"
#include "state/UserInfo.h"
#include "ui/PopupLayer.h"

class MainManager;

// The controls of an offer, as OnClick_Btn receives them.
enum AdOfferButton : int {
  AD_OFFER_CLOSE = 0,
  AD_OFFER_WATCH = 1,
};

class AdOfferPopup : public PopupLayer, public RewardedAdPopup {
 public:
  static constexpr int kGoldReward = 30;
  static constexpr int kItemKindCount = UserInfo::kItemKindCount;

  // What tells the offers apart.
  struct Offer {
    const char* panelImage;
    const char* closeImage;
    const char* pictureImage;
    const char* watchImage;
    int UserInfo::*dailyCounter;
    int dailyLimit;
    int videoArgument;  // passed to the host's video call
    void (MainManager::*registerPopup)(RewardedAdPopup* popup);
    bool grantsItem;  // one random item, else gold
  };

  void OnRefresh() override {}
  void OnClick_Btn(tev::Ref* sender, AdOfferButton button);
  void OnClick_VideoAd();
  void OnClick_Close(tev::Ref* sender);
  // The host's report that the video ended.
  void ShowRwd() override;
  // Calls the host's static method with the offer's argument; a method the host lacks is
  // not called.
  void TryCallJava(const HostProtocol::HostMethod& video);

 protected:
  explicit AdOfferPopup(const Offer& offer);
  // For the CreateLayer of each offer.
  void Open(Callback close);

 private:
  void OnSetNodes() override;
  void OnBackKey() override { OnClick_Close(nullptr); }

  const Offer& offer;
  Callback closeCallback;
};
