/*
 * Builds the nodes of all layouts together and lets `mode` decide which are shown and how they
 * enter. CreateLayer sets the order: mode, results and texts are stored first, OnRefresh then
 * hides the nodes that depend on the mode and fills the chosen layout, and OnAnimation comes last,
 * setting the starting positions, scales and opacities. The delayed fade of infoGroup is also the
 * lock on the buttons, whose handlers return early while it runs. Retry, next and exit end in
 * ClosePopup, but a rematch and the replay view keep the popup alive.
 */
#include "ui/GameResultPopup.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "bridge/HostProtocol.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "ui/MyButton.h"
#include "ui/Palette.h"

namespace {
constexpr const char* kSkeletonJson = "spine/kalvex.json";
constexpr const char* kSkeletonAtlas = "spine/kalvex.atlas";
constexpr const char* kNumberFont = "fonts/num.fnt";

constexpr float kFrameY = 599.0f;
const tev::Size kFrameSize(720.0f, 564.0f);
const tev::Vec2 kTitleAt(360.0f, 881.0f);
const tev::Vec2 kStarRowAt(360.0f, 868.0f);
// Where the stars and the title start their rise: the centre of the panel.
const tev::Vec2 kPanelCentre(360.0f, kFrameY);
constexpr float kStarSpacing = 170.0f;

constexpr float kStarInterval = 0.2f;
constexpr float kStarSpringDelay = 0.1f;
constexpr float kStarSpringFrom = 0.8f;
// Longer than the wait before the row rises: with three stars the last one springs from 0.5 s to
// 2.5 s, while the rise starts at 0.9 s, so the two overlap.
constexpr float kStarSpringTime = 2.0f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kStarRowStartScale = 1.3f;
constexpr float kThinPanel = 0.2f;
constexpr float kRiseTime = 0.5f;
constexpr float kEaseRate = 2.0f;
constexpr float kInfoDelay = 0.5f;
constexpr float kInfoFadeTime = 0.2f;
constexpr float kMusicFade = 0.5f;

tev::SkeletonAnimation* CreateEffect() {
  return tev::SkeletonAnimation::Create(kSkeletonJson, kSkeletonAtlas, 1.0f);
}

// A picture of the info group with its number below it.
tev::Sprite* AddNumberGroup(tev::Node* parent, const std::string& frame, tev::Vec2 position,
                            float fontSize, tev::Vec2 labelPosition, tev::Label** label) {
  tev::Sprite* group = tev::Sprite::CreateWithSpriteFrameName(frame);
  group->SetPosition(position);
  parent->AddChild(group);
  *label = tev::Label::CreateWithBMFont(kNumberFont, "0");
  (*label)->SetBMFontSize(fontSize);
  (*label)->SetPosition(labelPosition);
  // As a child of the picture the label is placed in the picture's coordinates, and hiding the
  // picture hides its number too.
  group->AddChild(*label);
  return group;
}

// Puts a wait before an action. Both form one sequence, so the node counts as running an action
// from the start of the wait, which IsEntering relies on.
tev::FiniteTimeAction* After(float delay, tev::FiniteTimeAction* action) {
  return tev::Sequence::Create({tev::DelayTime::Create(delay), action});
}
}  // namespace

GameResultPopup::GameResultPopup() {
  // Every result popup listens, whatever its mode, because the mode is set only after
  // construction; OnReceiveMessage drops what does not concern a match.
  ListenToBridge();
}

GameResultPopup* GameResultPopup::create() {
  return InitAndAutorelease(new GameResultPopup());
}

GameResultPopup* GameResultPopup::CreateLayer(GameMode mode, const std::vector<int>& results,
                                              const std::vector<std::string>& texts, Callback retry,
                                              Callback next, Callback cancel, Callback log) {
  GameResultPopup* popup = create();
  if (popup == nullptr) return nullptr;
  popup->PrepareForOpening();
  popup->mode = mode;
  popup->results = results;
  popup->texts = texts;
  popup->retryCallback = std::move(retry);
  popup->nextCallback = std::move(next);
  popup->cancelCallback = std::move(cancel);
  popup->logCallback = std::move(log);
  popup->OnRefresh();
  popup->OnAnimation();
  return popup;
}

// ---- nodes

void GameResultPopup::OnSetNodes() {
  frame = tev::Scale9Sprite::CreateWithSpriteFrameName("popup.webp");
  frame->SetPreferredSize(kFrameSize);
  frame->SetPosition(tev::Director::GetInstance()->GetVisibleSize().width * 0.5f, kFrameY);
  // Order -1 keeps the panel behind the title and the star row, which both use 10.
  root->AddChild(frame, -1);

  title =
      tev::Sprite::CreateWithSpriteFrameName(Localized(kInGameArea, "result/result_result.webp"));
  title->SetPosition(kTitleAt);
  root->AddChild(title, 10);

  SetStarNodes();
  SetInfoNodes();
}

void GameResultPopup::SetStarNodes() {
  starRow = tev::Node::Create();
  starRow->SetPosition(kStarRowAt);
  root->AddChild(starRow, 10);
  for (int i = 0; i < kStarCount; ++i) {
    tev::Sprite* star = tev::Sprite::CreateWithSpriteFrameName("result/result_star.webp");
    // The row's origin is its middle star: i = 0, 1, 2 gives x = -170, 0, 170.
    star->SetPosition(kStarSpacing * static_cast<float>(i - 1), 0.0f);
    starRow->AddChild(star);
    tev::SkeletonAnimation* effect = CreateEffect();
    effect->SetPosition(star->GetAnchorPointInPoints());
    effect->SetVisible(false);
    star->AddChild(effect);
    stars[static_cast<size_t>(i)] = star;
    starEffects[static_cast<size_t>(i)] = effect;
  }
}

void GameResultPopup::SetInfoNodes() {
  infoGroup = tev::Node::Create();
  infoGroup->SetPosition(0.0f, 317.0f);
  root->AddChild(infoGroup);

  stageGroup = AddNumberGroup(infoGroup, Localized(kInGameArea, "result/result_stage.webp"),
                              {136, 341}, 55, {45, -55}, &stageLabel);
  movesGroup = AddNumberGroup(infoGroup, Localized(kInGameArea, "result/result_moves.webp"),
                              {363, 353}, 73, {61, -65}, &movesLabel);
  bestGroup = AddNumberGroup(infoGroup, Localized(kInGameArea, "result/result_best.webp"),
                             {586, 341}, 55, {34, -55}, &bestLabel);
  // The match nodes hang on infoGroup, so this call needs the group to exist already.
  SetMatchNodes();

  exitButton = AddButton(
      infoGroup, "result/result_bt_exit.webp", {132, 134.5f},
      [this](tev::Ref* sender) { OnClick_Cancel(sender); }, 1);
  retryButton = AddButton(
      infoGroup, "result/result_bt_retry.webp", {332, 134.5f},
      [this](tev::Ref* sender) { OnClick_Retry(sender); }, 1);
  nextButton = SetNextButton();
  viewButton = AddButton(
      infoGroup, Localized(kInGameArea, "result/result_bt_view.webp"), {360, 0},
      [this](tev::Ref* sender) { OnClick_Log(sender); }, 1);
}

// The next button shows a looping animation in place of its picture, and presses with the
// engine's own look: its picture, greyed and at 95 %.
MyButton* GameResultPopup::SetNextButton() {
  MyButton* button = AddButton(
      infoGroup, "result/result_bt_next.webp", {567, 134.5f},
      [this](tev::Ref* sender) { OnClick_Next(sender); }, 1);
  button->LoadTexturePressed("result/result_bt_next.webp");
  button->SetPressedActionEnabled(true);
  button->GetRendererClicked()->SetColor(kPressedGrey);

  tev::Scale9Sprite* picture = button->GetRendererNormal();
  // Transparent and not invisible: an invisible picture would hide the animation that is its
  // child.
  picture->SetOpacity(0);
  picture->SetCascadeOpacityEnabled(false);  // the animation on it stays visible
  tev::SkeletonAnimation* effect = CreateEffect();
  effect->SetPosition(picture->GetAnchorPointInPoints());
  effect->SetAnimation(0, "result_next", true);
  picture->AddChild(effect);
  nextEffect = effect;
  return button;
}

// ---- refresh

int GameResultPopup::Result(int index) const {
  // Only the upper bound is checked, so the index must not be negative. The two index enums
  // overlap: 1 is the gold in a match and the stage number after a stage, so the mode has to be
  // known before reading.
  return index < static_cast<int>(results.size()) ? results[static_cast<size_t>(index)] : 0;
}

void GameResultPopup::OnRefresh() {
  // Starting from hidden keeps one layout's nodes out of another. A new node meant for one mode
  // belongs in this list too; the exit button is left out because it shows in every mode.
  for (tev::Node* node :
       {static_cast<tev::Node*>(stageGroup), static_cast<tev::Node*>(movesGroup),
        static_cast<tev::Node*>(bestGroup), starRow, static_cast<tev::Node*>(title),
        static_cast<tev::Node*>(retryButton), static_cast<tev::Node*>(nextButton),
        static_cast<tev::Node*>(viewButton), matchGroup, static_cast<tev::Node*>(rewardPlate)}) {
    node->SetVisible(false);
  }
  if (mode == GAME_MODE_NORMAL) RefreshStage();
  if (mode == GAME_MODE_MULTI) RefreshMatch();
}

void GameResultPopup::RefreshStage() {
  // Part of the refresh, so the request for an ad goes out at opening, before the entry animation
  // is set up.
  ShowAd(Result(RESULT_STAGE));
  for (tev::Node* node :
       {static_cast<tev::Node*>(stageGroup), static_cast<tev::Node*>(movesGroup),
        static_cast<tev::Node*>(bestGroup), starRow, static_cast<tev::Node*>(retryButton),
        static_cast<tev::Node*>(viewButton)}) {
    node->SetVisible(true);
  }
  stageLabel->SetString(std::to_string(Result(RESULT_STAGE)));
  movesLabel->SetString(std::to_string(Result(RESULT_MOVES)));
  bestLabel->SetString(std::to_string(Result(RESULT_BEST)));
  // The picture's label is its first child; the badge stays single across refreshes.
  if (Result(RESULT_NEW_BEST) != 0 && movesGroup->GetChildrenCount() < 2) {
    tev::SkeletonAnimation* badge = CreateEffect();
    badge->SetPosition(61.0f, 65.0f);
    badge->SetAnimation(0, "result_new", true);
    movesGroup->AddChild(badge);
  }
}

// ---- ads

bool GameResultPopup::IsAdDue(int stage) {
  // Stage 13 is the first with an ad (13 % 3 = 1), and 100 has one as well; 101 is odd and has
  // none, 102 has one, and from 301 on each stage does. A missing stage reads as 0 and gets none.
  if (stage <= 10) return false;
  if (stage <= 100) return stage % 3 == 1;
  if (stage <= 300) return stage % 2 == 0;
  return true;
}

void GameResultPopup::ShowAd(int stage) {
  if (IsAdDue(stage)) ShowAd();
}

void GameResultPopup::ShowAd() {
  // A host without the ad helper, or one whose call fails, simply shows no ad.
  if (auto method = HostProtocol::FindHostMethod(HostProtocol::kShowInterstitial)) method->Call();
}

// ---- entry animation

void GameResultPopup::OnAnimation() {
  if (mode == GAME_MODE_NORMAL) {
    AnimateStage();
  } else {
    // Modes without a layout come here too; moving their hidden title has no visible effect.
    AnimatePanel();
  }
}

void GameResultPopup::AnimateStage() {
  // The count comes from the caller and bounds the index into `stars`, so 5 lights three stars and
  // -1 lights none.
  const int starCount = std::clamp(Result(RESULT_STARS), 0, kStarCount);
  for (int i = 0; i < starCount; ++i) {
    tev::Sprite* star = stars[static_cast<size_t>(i)];
    tev::SkeletonAnimation* effect = starEffects[static_cast<size_t>(i)];
    // A visible effect marks a star that is already lit, so a second call does not start it again.
    if (effect->IsVisible()) continue;
    // Star i waits 0.2 * i seconds, shows its effect, and 0.1 s later drops to 0.8 and springs
    // back to full size. The lambdas hold plain pointers: they count on the star, which runs the
    // sequence, and on the effect, which is its child.
    star->RunAction(tev::Sequence::Create({
        tev::DelayTime::Create(kStarInterval * static_cast<float>(i)),
        tev::CallFunc::Create([effect] {
          effect->SetVisible(true);
          effect->SetAnimation(0, "result_star", false);
        }),
        tev::DelayTime::Create(kStarSpringDelay),
        tev::CallFunc::Create([star] { star->SetScale(kStarSpringFrom); }),
        tev::EaseElasticOut::Create(tev::ScaleTo::Create(kStarSpringTime, 1.0f), kElasticPeriod),
    }));
  }
  // When the rest of the entry begins: three stars give 3 * 0.2 + 0.3 = 0.9 s, one gives 0.5 s,
  // and with none it starts without a wait.
  const float lit = starCount >= 1 ? kStarInterval * static_cast<float>(starCount) + 0.3f : 0.0f;

  AudioManager::GetInstance()->playBgm("8", true, kMusicFade, this);
  RunAction(After(lit, tev::CallFunc::Create([] { AudioManager::GetInstance()->playEff("6"); })));

  // The starting place and scale are set at once, so the stars light up enlarged at the panel's
  // centre. After `lit` the row moves up and shrinks to its normal size in the same half second.
  starRow->SetPosition(kPanelCentre);
  starRow->SetScale(kStarRowStartScale);
  starRow->RunAction(
      After(lit, tev::EaseIn::Create(tev::Spawn::Create({tev::MoveTo::Create(kRiseTime, kStarRowAt),
                                                         tev::ScaleTo::Create(kRiseTime, 1.0f)}),
                                     kEaseRate)));

  // The panel opens from a fifth of its height. The scale action drives both axes, but the width
  // is already at 1, so only the height changes.
  frame->SetScaleY(kThinPanel);
  frame->RunAction(
      After(lit, tev::EaseIn::Create(tev::ScaleTo::Create(kRiseTime, 1.0f), kEaseRate)));

  infoGroup->SetOpacity(0);
  // The delay equals the rise time, so the fade begins as the panel is fully open: with three
  // stars at 1.4 s, ending at 1.6 s, when the buttons start to respond.
  infoGroup->RunAction(After(lit + kInfoDelay, tev::FadeIn::Create(kInfoFadeTime)));

  nextButton->SetVisible(false);
  // OnRefresh leaves the next button hidden, and this delayed Show is what brings it up. After the
  // last stage no action is started, so it stays hidden.
  if (Result(RESULT_LAST_STAGE) == 0) {
    nextButton->RunAction(After(lit + kInfoDelay, tev::Show::Create()));
    // Its picture stays transparent, so its animation does not take the group's fade.
    nextEffect->SetOpacity(0);
    nextEffect->RunAction(After(lit + kInfoDelay, tev::FadeIn::Create(kInfoFadeTime)));
  }
}

// With no stars to wait for, sound, panel and title start together. The panel grows from zero
// height while the title rises from its centre, and the numbers have faded in after 0.7 s.
void GameResultPopup::AnimatePanel() {
  AudioManager::GetInstance()->playBgm("8", true, kMusicFade, this);
  AudioManager::GetInstance()->playEff("6");
  frame->SetScaleY(0.0f);
  frame->RunAction(tev::EaseIn::Create(tev::ScaleTo::Create(kRiseTime, 1.0f), kEaseRate));
  title->SetPosition(kPanelCentre);
  title->RunAction(tev::EaseIn::Create(tev::MoveTo::Create(kRiseTime, kTitleAt), kEaseRate));
  infoGroup->SetOpacity(0);
  infoGroup->RunAction(After(kInfoDelay, tev::FadeIn::Create(kInfoFadeTime)));
}

// ---- buttons

bool GameResultPopup::IsEntering() const {
  // The entry fade is the only action this class runs on infoGroup. Another one on that node would
  // block the buttons for as long as it lasts; the endless pulse of a match does not, since it
  // runs on the outcome pictures.
  return infoGroup->GetNumberOfRunningActions() > 0;
}

void GameResultPopup::OnClick_Retry(tev::Ref*) {
  if (IsEntering()) return;
  if (mode == GAME_MODE_MULTI) {
    AskForRematch();
    return;
  }
  ClosePopup(retryCallback);
}

void GameResultPopup::OnClick_Next(tev::Ref*) {
  if (IsEntering()) return;
  ClosePopup(nextCallback);
}

void GameResultPopup::OnClick_Cancel(tev::Ref*) {
  if (IsEntering()) return;
  ClosePopup(cancelCallback);
}

void GameResultPopup::OnClick_Log(tev::Ref*) {
  if (IsEntering() || IsClosed()) return;
  PlayClick();
  // The callback runs before the popup is hidden, so a ShowPopup called from inside it would be
  // undone by the next line.
  if (logCallback) logCallback();
  HidePopup();
}

void GameResultPopup::HidePopup() {
  // Only the visibility changes; nodes, results and callbacks stay, so ShowPopup needs no refresh.
  root->SetVisible(false);
}

void GameResultPopup::ShowPopup() {
  root->SetVisible(true);
}
