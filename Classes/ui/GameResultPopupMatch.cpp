// The result popup's match layout: who won (the winner's side pulses), both flags and names,
// the reward, and the rematch handshake of its retry button.
#include "bridge/HostProtocol.h"
#include "bridge/MatchText.h"
#include "bridge/NetworkManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/TextManager.h"
#include "ui/GameResultPopup.h"
#include "ui/MyButton.h"

namespace {

constexpr const char* kWinImage = "result/result_multi_win.webp";
constexpr const char* kLoseImage = "result/result_multi_lose.webp";
const tev::Size kFlagSize(101.0f, 69.0f);
constexpr float kNameFontSize = 25.0f;
constexpr float kRewardFontSize = 38.0f;
const tev::Vec2 kRematchAt(592.0f, 134.5f);
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseEaseRate = 2.0f;

// Places one player's column. Index 0 is the own side on the left and 1 the opponent on the right,
// and `flags` and `names` use the same index. `firstFlag` only fills the sprite until RefreshMatch
// sets the flag from the match texts.
struct SideLayout {
  tev::Vec2 outcome;
  tev::Vec2 flag;
  tev::Vec2 name;
  float nameWidth;
  const char* firstFlag;
};
constexpr SideLayout kSides[2] = {
    {{170, 449}, {170, 367}, {170, 313}, 170, "kr.webp"},
    {{556, 449}, {556, 367}, {556, 313}, 120, "jp.webp"},
};
constexpr float kNameHeight = 28.0f;

tev::Sprite* AddSprite(tev::Node* parent, const std::string& frame, tev::Vec2 position) {
  tev::Sprite* sprite = tev::Sprite::CreateWithSpriteFrameName(frame);
  sprite->SetPosition(position);
  parent->AddChild(sprite);
  return sprite;
}

void ShowFlag(tev::Sprite* flag, const std::string& frame) {
  // The size is set after the frame, so a flag comes out at 101 by 69 whatever the size of its
  // picture.
  flag->SetSpriteFrame(frame);
  flag->SetContentSize(kFlagSize);
}

tev::Action* Pulse() {
  // One beat lasts a second: half to grow to 1.1 and half to return to 1. It ends at the scale it
  // began with, so the loop runs on without a jump.
  return tev::RepeatForever::Create(tev::Sequence::Create({
      tev::EaseInOut::Create(tev::ScaleTo::Create(kPulseHalf, kPulseScale), kPulseEaseRate),
      tev::EaseInOut::Create(tev::ScaleTo::Create(kPulseHalf, 1.0f), kPulseEaseRate),
  }));
}

}  // namespace

void GameResultPopup::SetMatchNodes() {
  matchGroup = tev::Node::Create();
  infoGroup->AddChild(matchGroup);
  leftOutcome = AddSprite(matchGroup, Localized(kInGameArea, kWinImage), kSides[0].outcome);
  rightOutcome = AddSprite(matchGroup, Localized(kInGameArea, kLoseImage), kSides[1].outcome);
  drawOutcome =
      AddSprite(matchGroup, Localized(kInGameArea, "result/result_multi_draw.webp"), {363, 449});
  for (size_t side = 0; side < 2; ++side) {
    flags[side] = AddSprite(matchGroup, kSides[side].firstFlag, kSides[side].flag);
    flags[side]->SetContentSize(kFlagSize);
    // Hung from the top of its name area and sized to its text, so no letter is cut; a long
    // name shrinks to the area's width instead.
    names[side] = tev::Label::CreateWithSystemFont("", "", kNameFontSize);
    names[side]->SetAnchorPoint({0.5f, 1.0f});
    names[side]->SetTextColor(kPanelTextColor);
    // The label's anchor is its top edge, so the position is raised by half the area's height: 313
    // + 14 = 327.
    names[side]->SetPosition(kSides[side].name + tev::Vec2(0.0f, kNameHeight / 2));
    matchGroup->AddChild(names[side]);
  }

  // Added to infoGroup and not to matchGroup, so it takes the entry fade but has to be shown and
  // hidden by itself.
  rewardPlate = AddSprite(infoGroup, "result/result_multi_reward.webp", {316, 239});
  AddSprite(rewardPlate, "result/result_multi_+.webp", {90, 33});
  rewardLabel = tev::Label::CreateWithBMFont("fonts/num.fnt", "0");
  rewardLabel->SetBMFontSize(kRewardFontSize);
  // Anchored at the left edge, so a longer amount grows to the right, away from the plus sign.
  rewardLabel->SetAnchorPoint({0.0f, 0.5f});
  rewardLabel->SetPosition(107, 23);
  rewardPlate->AddChild(rewardLabel);
}

// Runs at opening, after a rematch request and after the opponent's messages, so it sets each part
// anew from the stored results and the current network flags.
void GameResultPopup::RefreshMatch() {
  for (tev::Node* node :
       {static_cast<tev::Node*>(title), matchGroup, static_cast<tev::Node*>(retryButton),
        static_cast<tev::Node*>(rewardPlate)}) {
    node->SetVisible(true);
  }
  rewardLabel->SetString(std::to_string(Result(RESULT_GOLD)));

  const int outcome = Result(RESULT_OUTCOME);
  // 2 is a draw and 1 a win; any other value, also the 0 of a missing entry, shows as a loss.
  const bool drawn = outcome == 2;
  leftOutcome->SetVisible(!drawn);
  rightOutcome->SetVisible(!drawn);
  drawOutcome->SetVisible(drawn);
  for (tev::Sprite* image : {leftOutcome, rightOutcome}) {
    // A repeated refresh may catch the winner in mid-pulse. Stopping it keeps pulses from piling
    // up, and the reset removes whatever scale it had reached.
    image->StopAllActions();
    image->SetScale(1.0f);
  }
  if (!drawn) {
    const bool won = outcome == 1;
    leftOutcome->SetSpriteFrame(Localized(kInGameArea, won ? kWinImage : kLoseImage));
    rightOutcome->SetSpriteFrame(Localized(kInGameArea, won ? kLoseImage : kWinImage));
    (won ? leftOutcome : rightOutcome)->RunAction(Pulse());
  }

  const MatchText match = ReadMatchPieces(texts);
  const MatchSide* sides[2] = {&match.own, &match.opponent};
  for (size_t side = 0; side < 2; ++side) {
    ShowFlag(flags[side], sides[side]->flagFrame);
    ShowMatchName(names[side], sides[side]->name, kSides[side].nameWidth);
  }

  const NetworkManager* network = NetworkManager::GetInstance();
  const bool canAsk = !network->myRematch && !network->enemyDisconnected;
  retryButton->SetEnabled(canAsk);
  if (!canAsk) retryButton->GetRendererNormal()->RemoveAllChildren();
  // The next button is hidden in a match, so retry moves from x = 332 to the right end of the row.
  retryButton->SetPosition(kRematchAt);
}

// Code 29 goes out from the side whose request completes the pair: here when the opponent
// asked first, else from the bridge when the opponent's `i` comes.
void GameResultPopup::AskForRematch() {
  PlayClick();
  NetworkManager* network = NetworkManager::GetInstance();
  // Set before OnRefresh, which reads it and disables the button, so a second tap cannot send
  // another request.
  network->myRematch = true;
  network->SendGameRematch();
  OnRefresh();
  if (network->enemyRematch) network->SendGameStartRematch();
}

// The bridge has already marked the opponent gone or back. Losing the service (`t`) also
// leaves the rematch button with nowhere to lead, so it is refreshed too, without a toast.
void GameResultPopup::OnReceiveMessage(const HostProtocol::HostMessage& message) {
  if (mode != GAME_MODE_MULTI) return;
  const signed char letter = message.Letter();
  const bool opponentChanged =
      letter == HostProtocol::kOpponentBack || letter == HostProtocol::kOpponentLeft;
  if (!opponentChanged && letter != HostProtocol::kGameInterrupted) return;
  RunAction(tev::CallFunc::Create([this, opponentChanged] {
    if (opponentChanged) {
      NetworkManager::GetInstance()->SendToastMessage(
          TextManager::GetInstance()->GetText(TEXT_OPPONENT_LEFT));
    }
    OnRefresh();
  }));
}
