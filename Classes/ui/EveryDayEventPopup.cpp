/*
 * Shows the gold for one day of the daily event and plays the opening animation. CreateLayer
 * stores the day and the callback, then calls OnRefresh, which looks up the amount and animates
 * the frame, title and content made by OnSetNodes. Those nodes must exist before OnRefresh runs,
 * since it uses their pointers directly. No gold is added here: the OK button just closes the
 * popup with the callback it was given.
 */
#include "ui/EveryDayEventPopup.h"

#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "state/MetaInfo.h"

namespace {

constexpr float kFrameY = 599.0f;
const tev::Size kFrameSize(720.0f, 564.0f);
const tev::Vec2 kContentPosition(0.0f, 299.0f);
constexpr int kContentZOrder = 10;
const tev::Vec2 kAnimationPosition(360.0f, 356.0f);
const tev::Vec2 kGoldPosition(360.0f, 224.0f);
constexpr float kGoldFontSize = 48.0f;
const tev::Vec2 kOkPosition(361.0f, 100.0f);
const tev::Vec2 kTitleStart(360.0f, 581.0f);
const tev::Vec2 kTitleEnd(360.0f, 863.0f);
constexpr float kOpenSeconds = 0.5f;
constexpr float kOpenEaseRate = 2.0f;
constexpr float kContentDelay = 0.5f;
constexpr float kContentFadeSeconds = 0.2f;

}  // namespace

EveryDayEventPopup* EveryDayEventPopup::create() {
  return InitAndAutorelease(new EveryDayEventPopup());
}

EveryDayEventPopup* EveryDayEventPopup::CreateLayer(int day, Callback ok) {
  EveryDayEventPopup* popup = create();
  if (popup == nullptr) return nullptr;
  popup->PrepareForOpening();
  // The day has to be set before OnRefresh, which uses it as the row index into the reward table.
  popup->day = day;
  popup->okCallback = std::move(ok);
  popup->OnRefresh();
  return popup;
}

void EveryDayEventPopup::OnSetNodes() {
  frame = tev::Scale9Sprite::CreateWithSpriteFrameName("popup.webp");
  frame->SetPreferredSize(kFrameSize);
  frame->SetPosition(tev::Director::GetInstance()->GetVisibleSize().width * 0.5f, kFrameY);
  root->AddChild(frame);

  title = tev::Sprite::CreateWithSpriteFrameName(Localized(kMainArea, "main_everyday.webp"));
  root->AddChild(title);

  // Animation, amount and button share this parent, so OnRefresh can delay and fade them with a
  // single action.
  content = tev::Node::Create();
  content->SetPosition(kContentPosition);
  root->AddChild(content, kContentZOrder);

  tev::SkeletonAnimation* animation =
      tev::SkeletonAnimation::Create("spine/kalvex.json", "spine/kalvex.atlas", 1.0f);
  animation->SetPosition(kAnimationPosition);
  animation->SetAnimation(0, "everyday", true);
  content->AddChild(animation);

  // The "0" is a placeholder that OnRefresh replaces.
  goldLabel = tev::Label::CreateWithBMFont("fonts/num.fnt", "0");
  goldLabel->SetBMFontSize(kGoldFontSize);
  goldLabel->SetPosition(kGoldPosition);
  content->AddChild(goldLabel);

  AddButton(content, "bt_yes2.webp", kOkPosition, [this](tev::Ref* sender) { OnClick_Ok(sender); });
}

void EveryDayEventPopup::OnRefresh() {
  const auto& rewards = MetaInfo::GetInstance()->everydayEventList;
  // The streak position comes from the saved record; a row the table lacks shows nothing.
  const bool known = day >= 0 && static_cast<size_t>(day) < rewards.size();
  // Days count from 0: in a table of 7 rows, day 6 shows the first number of the last row, while 7
  // or -1 leaves the label blank.
  goldLabel->SetString(known ? std::to_string(rewards[static_cast<size_t>(day)][0]) : "");

  // Each node's running actions are stopped before its start state is set, so a repeated refresh
  // plays from the beginning instead of competing with an animation still under way.
  frame->StopAllActions();
  // Only the height starts at zero, so the frame unfolds vertically at its full width.
  frame->SetScaleY(0.0f);
  frame->RunAction(tev::EaseIn::Create(tev::ScaleTo::Create(kOpenSeconds, 1.0f), kOpenEaseRate));
  title->StopAllActions();
  // The title climbs 282 units, from 581 to 863, in the same half second and with the same easing
  // as the frame, so the two move together.
  title->SetPosition(kTitleStart);
  title->RunAction(
      tev::EaseIn::Create(tev::MoveTo::Create(kOpenSeconds, kTitleEnd), kOpenEaseRate));
  content->StopAllActions();
  content->SetOpacity(0);
  // The delay equals the opening time, so the content starts to appear when the frame is fully
  // open at 0.5 s and is complete at 0.7 s.
  content->RunAction(tev::Sequence::Create(
      {tev::DelayTime::Create(kContentDelay), tev::FadeIn::Create(kContentFadeSeconds)}));
}

void EveryDayEventPopup::OnClick_Ok(tev::Ref*) {
  ClosePopup(okCallback);
}
