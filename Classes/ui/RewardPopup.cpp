/*
 * Shows a granted amount on a small framed panel with one confirm button. CreateLayer first builds
 * the nodes through create, then stores the amount and the callback, and only then refreshes,
 * which writes the number and plays the opening pop. Confirming hands the stored callback to
 * ClosePopup, which ends the popup.
 */
#include "ui/RewardPopup.h"

#include <string>

#include "engine/base/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr float kFrameY = 379.0f;
const tev::Size kFrameSize(720.0f, 386.0f);
const tev::Vec2 kTitlePosition(336.0f, 314.0f);
const tev::Vec2 kPlatePosition(251.0f, 223.0f);
constexpr float kPlateScale = 0.66f;
const tev::Vec2 kAmountPosition(336.0f, 223.0f);
constexpr float kAmountFontSize = 40.0f;
// Cream, readable on the plate's dark slot.
const tev::Color4B kAmountColor(255, 241, 201, 255);
const tev::Vec2 kOkPosition(336.0f, 100.0f);

}  // namespace

RewardPopup* RewardPopup::create() {
  return InitAndAutorelease(new RewardPopup());
}

RewardPopup* RewardPopup::CreateLayer(int amount, Callback ok) {
  RewardPopup* popup = create();
  if (popup == nullptr) return nullptr;
  popup->PrepareForOpening();
  // Must be stored before OnRefresh, which turns it into text; the label itself already exists,
  // since create ran OnSetNodes.
  popup->amount = amount;
  popup->okCallback = std::move(ok);
  popup->OnRefresh();
  return popup;
}

void RewardPopup::OnSetNodes() {
  frame = tev::Scale9Sprite::CreateWithSpriteFrameName("popup.webp");
  frame->SetPreferredSize(kFrameSize);
  // Centred across the visible width: a width of 720 puts it at x 360.
  frame->SetPosition(tev::Director::GetInstance()->GetVisibleSize().width * 0.5f, kFrameY);
  root->AddChild(frame);

  tev::Sprite* title =
      tev::Sprite::CreateWithSpriteFrameName(Localized(kInGameArea, "result/result_result.webp"));
  title->SetPosition(kTitlePosition);
  frame->AddChild(title);

  tev::Sprite* plate = tev::Sprite::CreateWithSpriteFrameName("result/result_multi_reward.webp");
  plate->SetPosition(kPlatePosition);
  plate->SetScale(kPlateScale);
  frame->AddChild(plate);

  amountLabel = tev::Label::CreateWithSystemFont("", "", kAmountFontSize);
  amountLabel->SetTextColor(kAmountColor);
  // Anchored at its left middle, so longer numbers grow to the right and keep their distance from
  // the plate.
  amountLabel->SetAnchorPoint({0.0f, 0.5f});
  amountLabel->SetPosition(kAmountPosition);
  frame->AddChild(amountLabel);

  AddButton(frame, "bt_yes2.webp", kOkPosition, [this](tev::Ref* sender) { OnClick_Ok(sender); });
}

void RewardPopup::OnRefresh() {
  // An amount of 50 reads "x 50". Each refresh also replays the pop.
  amountLabel->SetString("x " + std::to_string(amount));
  RunFramePop(frame);
}

void RewardPopup::OnClick_Ok(tev::Ref*) {
  ClosePopup(okCallback);
}
