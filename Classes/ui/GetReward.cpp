/*
 * Shows a single reward as an icon, a times sign and a count, with one button to confirm. `kind`
 * decides both icon and count, and nothing is granted here: the popup only displays the reward and
 * passes okCallback to ClosePopup. The nodes start with the gold icon and a 0, so CreateLayer has
 * to store the kind before OnRefresh replaces them.
 */
#include "ui/GetReward.h"

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "ui/MyButton.h"

namespace {

const tev::Vec2 kPanelPosition(355.0f, 650.0f);
const tev::Vec2 kShinePosition(300.0f, 480.0f);
const tev::Vec2 kIconPosition(220.0f, 265.0f);
const tev::Vec2 kTimesPosition(305.0f, 265.0f);
constexpr float kTimesScale = 2.0f;
const tev::Vec2 kCountPosition(370.0f, 257.0f);
constexpr float kCountFontSize = 45.0f;
const tev::Vec2 kOkPosition(290.0f, 90.0f);
constexpr float kOkScale = 0.8f;

constexpr const char* kGoldIcon = "getgold.png";

// The icon of a reward kind; kinds the game does not grant keep the gold icon.
const char* IconOf(int kind) {
  switch (kind) {
    case 0:
      return "ingame_item_boom.webp";
    case 1:
      return "ingame_item_teleport.webp";
    case 2:
      return "ingame_item_hint.webp";
    default:
      return kGoldIcon;
  }
}

}  // namespace

GetReward::GetReward() {
  ListenToBridge();
}

GetReward* GetReward::create() {
  return InitAndAutorelease(new GetReward());
}

GetReward* GetReward::CreateLayer(Callback ok, int kind) {
  GetReward* popup = create();
  if (popup == nullptr) return nullptr;
  popup->PrepareForOpening();
  popup->kind = kind;
  popup->okCallback = std::move(ok);
  popup->OnRefresh();
  return popup;
}

void GetReward::OnSetNodes() {
  tev::Sprite* panel = tev::Sprite::CreateWithSpriteFrameName("getbg.png");
  panel->SetPosition(kPanelPosition);
  root->AddChild(panel);

  tev::Sprite* shine = tev::Sprite::CreateWithSpriteFrameName("getbgf.png");
  shine->SetPosition(kShinePosition);
  panel->AddChild(shine);

  icon = tev::Sprite::CreateWithSpriteFrameName(kGoldIcon);
  icon->SetPosition(kIconPosition);
  panel->AddChild(icon);

  tev::Sprite* times = tev::Sprite::CreateWithSpriteFrameName("shop/shop_x.webp");
  times->SetPosition(kTimesPosition);
  times->SetScale(kTimesScale);
  panel->AddChild(times);

  countLabel = tev::Label::CreateWithBMFont("fonts/num.fnt", "0", tev::TextHAlignment::Left);
  countLabel->SetBMFontSize(kCountFontSize);
  // The left edge stays fixed beside the times sign, so a longer number grows to the right and not
  // into the sign.
  countLabel->SetAnchorPoint({0.0f, 0.5f});
  countLabel->SetPosition(kCountPosition);
  panel->AddChild(countLabel);

  MyButton* ok =
      AddButton(panel, "btnok.png", kOkPosition, [this](tev::Ref* sender) { OnClick_Btn(sender); });
  ok->SetScale(kOkScale);
}

void GetReward::OnRefresh() {
  // Only gold has an amount; any other kind counts as one item, so kind 1 shows the teleport icon
  // with a 1.
  countLabel->SetString(std::to_string(kind == kGold ? kGoldAmount : 1));
  icon->SetSpriteFrame(IconOf(kind));
}

void GetReward::OnClick_Btn(tev::Ref*) {
  ClosePopup(okCallback, false);
}
