/*
 * Builds a video offer from the values in its Offer and carries one video request through to the
 * reward. A press on the watch button checks the day's counter, registers the popup with
 * MainManager and calls the host. The reward comes later and separately, through ShowRwd, which
 * shows it, changes the user record and saves. Counter and registration call are member pointers
 * in the Offer, so the same code serves each offer.
 */
#include "ui/AdOfferPopup.h"

#include <algorithm>
#include <string>

#include "bridge/HostProtocol.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "state/FileManager.h"
#include "state/MainManager.h"
#include "ui/GetReward.h"
#include "ui/ModalRule.h"

namespace {

const tev::Vec2 kPanelPosition(354.5f, 600.0f);
const tev::Vec2 kClosePosition(515.0f, 970.0f);
const tev::Vec2 kPicturePosition(300.0f, 700.0f);
const tev::Vec2 kWatchPosition(290.0f, 90.0f);
// On the panel's slot and pill: what a video grants, and the views left today.
const tev::Vec2 kGrantPosition(300.0f, 430.0f);
constexpr float kGrantFontSize = 60.0f;
const tev::Vec2 kViewsPosition(330.0f, 275.0f);
constexpr float kViewsFontSize = 36.0f;

tev::Label* NumberLabel(tev::Node* parent, const std::string& text, tev::Vec2 at, float size) {
  tev::Label* label = tev::Label::CreateWithBMFont("fonts/num.fnt", text);
  label->SetBMFontSize(size);
  label->SetPosition(at);
  parent->AddChild(label);
  return label;
}

}  // namespace

// The offer is kept by reference and must outlive the popup; AddGoldAd and AddItemAd pass
// file-level constants.
AdOfferPopup::AdOfferPopup(const Offer& offer) : offer(offer) {
  ListenToBridge();
}

void AdOfferPopup::Open(Callback close) {
  PrepareForOpening();
  closeCallback = std::move(close);
  OnRefresh();
}

void AdOfferPopup::OnSetNodes() {
  tev::Sprite* panel = tev::Sprite::CreateWithSpriteFrameName(offer.panelImage);
  panel->SetPosition(kPanelPosition);
  root->AddChild(panel, -1);
  RunImagePop(panel);

  AddButton(panel, offer.closeImage, kClosePosition,
            [this](tev::Ref* sender) { OnClick_Btn(sender, AD_OFFER_CLOSE); });
  tev::Sprite* picture = tev::Sprite::CreateWithSpriteFrameName(offer.pictureImage);
  picture->SetPosition(kPicturePosition);
  panel->AddChild(picture);
  AddButton(panel, offer.watchImage, kWatchPosition,
            [this](tev::Ref* sender) { OnClick_Btn(sender, AD_OFFER_WATCH); });

  NumberLabel(panel, "x " + std::to_string(offer.grantsItem ? 1 : kGoldReward), kGrantPosition,
              kGrantFontSize);
  const int watched = MainManager::GetInstance()->GetUser()->*offer.dailyCounter;
  // With a limit of 5, 2 watched videos show "3/5". The clamp covers saved counters outside the
  // range: 7 would give -2 and shows 0, while -1 would give 6 and shows 5.
  const int left = std::clamp(offer.dailyLimit - watched, 0, offer.dailyLimit);
  NumberLabel(panel, std::to_string(left) + "/" + std::to_string(offer.dailyLimit),
              kViewsPosition, kViewsFontSize);
}

void AdOfferPopup::OnClick_Btn(tev::Ref* sender, AdOfferButton button) {
  switch (button) {
    case AD_OFFER_CLOSE:
      OnClick_Close(sender);
      break;
    case AD_OFFER_WATCH:
      // With a limit of 5, a count of 4 still starts a video; at 5 the press does nothing and the
      // popup stays open.
      if (MainManager::GetInstance()->GetUser()->*offer.dailyCounter < offer.dailyLimit) {
        OnClick_VideoAd();
      }
      break;
  }
}

void AdOfferPopup::OnClick_VideoAd() {
  PlayClick();
  (MainManager::GetInstance()->*offer.registerPopup)(this);
  // Registration comes before the call, so the host's report finds this popup however soon it
  // arrives.
  TryCallJava(HostProtocol::kShowRewardedVideo);
}

void AdOfferPopup::TryCallJava(const HostProtocol::HostMethod& video) {
  const auto method = HostProtocol::FindHostMethod(video);
  if (method) method->Call({static_cast<int32_t>(offer.videoArgument)});
}

void AdOfferPopup::OnClick_Close(tev::Ref*) {
  ClosePopup(closeCallback);
}

void AdOfferPopup::ShowRwd() {
  // Registration lasts until destruction, so a report can still reach a popup that is already
  // closed; it must leave before anything is granted.
  if (IsClosed()) return;
  // Items are kinds 0 to 2. GetReward::kGold has to differ from them, because the comparison below
  // decides by kind whether gold or an item is added.
  const int kind = offer.grantsItem ? tev::RandomInt(0, kItemKindCount - 1) : GetReward::kGold;
  PauseScreenInput(this);
  // The callback's reference keeps this popup alive until the reward popup has called back to
  // close it.
  tev::RefPtr<AdOfferPopup> self(this);
  ShowPopupOver(
      this, GetReward::CreateLayer([self] { self->ClosePopup(self->closeCallback, false); }, kind));

  MainManager* main = MainManager::GetInstance();
  if (kind == GetReward::kGold) {
    main->AddGold(kGoldReward);
  } else {
    main->AddItem(kind, 1);
  }
  main->GetUser()->*offer.dailyCounter += 1;
  // Saving comes last, so one write holds both the reward and the raised counter.
  FileManager::GetInstance()->WriteUserFile(main->GetUser());
}
