/*
 * Shows the player beside a roulette of flags while an opponent is awaited, then both players, and
 * moves on to the match scene. A text of pieces reaches OnSetData from CreateLayer or from the
 * host's match start; if the opponent's pieces are missing it sets a timer for a substitute,
 * otherwise a delayed StartMatch. The pieces tell whether an opponent is known, and started tells
 * that the scene change has been made, after which messages and closes are ignored. Cancelling and
 * the host's ending messages go through EndMatching, while OnExit covers a screen replaced
 * underneath.
 */
#include "bridge/screens/MultiMatchPopup.h"

#include "bridge/HostProtocol.h"
#include "bridge/MatchText.h"
#include "bridge/NetworkManager.h"
#include "bridge/TextPieces.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/TransitionFade.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "match/MatchPieces.h"
#include "scene/GameScene.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
#include "state/TextManager.h"
#include "ui/MyButton.h"
#include "ui/Palette.h"

namespace {

// Stands for no map chosen yet; OnSetData replaces it with a number from MainManager.
constexpr int kRandomMap = -1;
constexpr float kPanelY = 571.0f;
const tev::Size kPanelSize(720.0f, 394.0f);
const tev::Size kFlagSize(101.0f, 69.0f);
constexpr float kFontSize = 25.0f;
constexpr float kNameWidth = 240.0f;  // clear of the versus sign
// On the panel: the player left, the opponent (or the roulette) right.
const tev::Vec2 kOwnFlagAt(167.0f, 270.0f);
const tev::Vec2 kOwnNameAt(167.0f, 216.0f);
const tev::Vec2 kOpponentFlagAt(548.0f, 270.0f);
const tev::Vec2 kOpponentNameAt(548.0f, 216.0f);
const tev::Vec2 kVersusAt(360.0f, 270.0f);
const tev::Vec2 kCancelAt(360.0f, 85.0f);

constexpr float kRouletteAlphaThreshold = 0.05f;
constexpr float kRouletteGap = 5.0f;
constexpr float kRouletteSlide = 0.2f;
constexpr float kRoulettePause = 0.2f;
constexpr float kFadeTime = 0.2f;

std::string RandomFlagFrame() {
  // The last index is the size less one: three codes give 0 to 2. The list must hold at least one
  // code, since an empty one has no valid index.
  const std::vector<std::string>& codes = MetaInfo::GetInstance()->countryCodeList;
  return codes[static_cast<size_t>(tev::RandomInt(0, static_cast<int>(codes.size()) - 1))] +
         ".webp";
}

void ShowFlag(tev::Sprite* flag, const std::string& frame) {
  flag->SetSpriteFrame(frame);
  // Set after the frame, which may bring a size of its own; flags of other sizes would not fit the
  // roulette's window.
  flag->SetContentSize(kFlagSize);
}

tev::Label* AddName(tev::Node* parent, const char* text, tev::Vec2 position) {
  tev::Label* label = tev::Label::CreateWithSystemFont(text, "", kFontSize);
  label->SetTextColor(kPanelTextColor);
  label->SetPosition(position);
  parent->AddChild(label);
  return label;
}

tev::Sprite* AddFlag(tev::Node* parent, const std::string& frame, tev::Vec2 position) {
  tev::Sprite* flag = tev::Sprite::CreateWithSpriteFrameName(frame);
  flag->SetContentSize(kFlagSize);
  flag->SetPosition(position);
  parent->AddChild(flag);
  return flag;
}

}  // namespace

MultiMatchPopup::MultiMatchPopup() {
  ListenToBridge();
}

MultiMatchPopup* MultiMatchPopup::create() {
  return InitAndAutorelease(new MultiMatchPopup());
}

MultiMatchPopup* MultiMatchPopup::CreateLayer(const std::string& text, Callback close) {
  MultiMatchPopup* popup = create();
  if (popup == nullptr) return nullptr;
  popup->PrepareForOpening();
  popup->closeCallback = std::move(close);
  popup->OnSetData(text, kRandomMap);
  // OnSetData returns without refreshing when the opponent is missing, so the waiting view is
  // drawn here.
  popup->OnRefresh();
  return popup;
}

// One matching at a time: a second request while the popup is open is dropped.
void MultiMatchPopup::RegisterWithBridge() {
  NetworkManager::GetInstance()->SetMatchPopupFactory(
      [](const std::string& text, std::function<void()> close) -> tev::Node* {
        if (tev::Scene* scene = tev::Director::GetInstance()->GetRunningScene()) {
          // Looks at the scene's direct children only, so the popup has to be attached straight to
          // the running scene to be found. OnExit relies on the same when it compares its parent
          // with that scene.
          for (const tev::Node* child : scene->GetChildren()) {
            if (dynamic_cast<const MultiMatchPopup*>(child) != nullptr) {
              tev::Log("MultiMatchPopup : already matching");
              return nullptr;
            }
          }
        }
        return CreateLayer(text, std::move(close));
      });
}

// ---- nodes

void MultiMatchPopup::OnSetNodes() {
  tev::Scale9Sprite* panel = tev::Scale9Sprite::CreateWithSpriteFrameName("popup.webp");
  panel->SetPreferredSize(kPanelSize);
  panel->SetPosition(tev::Director::GetInstance()->GetVisibleSize().width * 0.5f, kPanelY);
  root->AddChild(panel);

  // Names and flags are placeholders until OnRefresh fills them. The roulette takes the same place
  // as the opponent's flag, and OnRefresh shows one or the other.
  ownName = AddName(panel, "Name1", kOwnNameAt);
  ownFlag = AddFlag(panel, "none.webp", kOwnFlagAt);
  tev::Sprite* versus = tev::Sprite::CreateWithSpriteFrameName("matching_vs.webp");
  versus->SetPosition(kVersusAt);
  panel->AddChild(versus);
  opponentName = AddName(panel, "Name2", kOpponentNameAt);
  opponentFlag = AddFlag(panel, "none.webp", kOpponentFlagAt);
  SetRoulette(panel);

  cancelButton = AddButton(panel, "bt_no2.webp", kCancelAt,
                           [this](tev::Ref* sender) { OnClick_Cancel(sender); });
  cancelButton->LoadTexturePressed("bt_no2.webp");
  cancelButton->GetRendererClicked()->SetColor(kPressedGrey);
}

// A window the size of a flag; behind it one random flag slides down and the next follows
// from above, for ever.
void MultiMatchPopup::SetRoulette(tev::Node* panel) {
  tev::Sprite* stencil = tev::Sprite::CreateWithSpriteFrameName("none.webp");
  stencil->SetContentSize(kFlagSize);
  tev::ClippingNode* window = tev::ClippingNode::Create(stencil);
  window->SetAlphaThreshold(kRouletteAlphaThreshold);
  window->SetPosition(kOpponentFlagAt);
  panel->AddChild(window);
  roulette = window;

  tev::Sprite* shown = tev::Sprite::CreateWithSpriteFrameName(RandomFlagFrame());
  shown->SetContentSize(kFlagSize);
  window->AddChild(shown);
  tev::Sprite* next = tev::Sprite::CreateWithSpriteFrameName(RandomFlagFrame());
  next->SetContentSize(kFlagSize);
  // In the space of the shown flag, whose centre is at height 34.5: 69 * 1.5 + 5 = 108.5 puts the
  // next one 74 higher, leaving a gap of 5. As a child it moves along with the shown flag.
  next->SetPosition(kFlagSize.width * 0.5f, kFlagSize.height * 1.5f + kRouletteGap);
  shown->AddChild(next);
  SpinRoulette(shown, next);
}

void MultiMatchPopup::SpinRoulette(tev::Sprite* shown, tev::Sprite* next) {
  // Two sprites serve for endless flags. With A shown and B above, B slides in; then the shown
  // sprite takes B's picture and jumps back to the start, and the upper one draws a new flag.
  // Without the jump each relative move would carry the pair 69 further down, out of the window.
  const tev::Vec2 start = shown->GetPosition();
  shown->RunAction(tev::RepeatForever::Create(tev::Sequence::Create({
      tev::EaseOut::Create(tev::MoveBy::Create(kRouletteSlide, {0.0f, -kFlagSize.height}), 1.0f),
      tev::DelayTime::Create(kRoulettePause),
      tev::CallFunc::Create([shown, next, start] {
        ShowFlag(shown, next->GetSpriteFrameName());
        ShowFlag(next, RandomFlagFrame());
        shown->SetPosition(start);
      }),
  })));
}

// ---- data

void MultiMatchPopup::OnSetData(const std::string& newText, int map) {
  // Once the opponent's name is among the pieces the match is settled, and a later text is
  // dropped. This also keeps the text unchanged until the delayed start reads it.
  if (pieces.size() > MATCH_OPPONENT_NAME) return;
  // Drops an earlier wait, which could otherwise bring in a substitute after a real opponent has
  // come.
  StopAllActions();
  text = newText;
  pieces = CutAtBars(text);
  // Settled before the branch, so the map drawn now is the one the delayed action uses, with a
  // substitute or without.
  if (map == kRandomMap) map = MainManager::GetInstance()->GetMultiMapRandomNum();
  const MetaInfo* meta = MetaInfo::GetInstance();
  if (pieces.size() <= MATCH_OPPONENT_NAME) {
    tev::Action* wait = tev::Sequence::Create({
        tev::DelayTime::Create(meta->multiMatchWaitTime),
        tev::CallFunc::Create([this, map] { StartWithSubstitute(map); }),
    });
    // The tag lets the host's stop-waiting message cancel this timer alone.
    wait->SetTag(kWaitTag);
    RunAction(wait);
    return;
  }
  OnRefresh();
  tev::Action* start = tev::Sequence::Create({
      tev::DelayTime::Create(meta->multiStartDelay),
      tev::CallFunc::Create([this, map] { StartMatch(map, text); }),
  });
  start->SetTag(kStartTag);
  RunAction(start);
}

void MultiMatchPopup::OnRefresh() {
  const MatchText match = ReadMatchPieces(pieces);
  ShowFlag(ownFlag, match.own.flagFrame);
  ShowMatchName(ownName, match.own.name, kNameWidth);
  // Either the roulette and the cancel button show, or the opponent does: with both players known
  // there is nothing left to cancel.
  const bool matched = match.HasOpponent();
  roulette->SetVisible(!matched);
  cancelButton->SetVisible(!matched);
  opponentFlag->SetVisible(matched);
  opponentName->SetVisible(matched);
  if (matched) {
    ShowFlag(opponentFlag, match.opponent.flagFrame);
    ShowMatchName(opponentName, match.opponent.name, kNameWidth);
  }
}

// ---- starting

// The substitute joins the player's own two pieces, so a text the host cut short (or ended
// with a bar) still makes four.
void MultiMatchPopup::StartWithSubstitute(int map) {
  NetworkManager* network = NetworkManager::GetInstance();
  // The host hears that its matching is over before a local match takes its place.
  network->SendGameExit();
  MainManager* main = MainManager::GetInstance();
  const auto piece = [this](MatchPiece index) {
    const size_t i = static_cast<size_t>(index);
    return i < pieces.size() ? pieces[i] : std::string();
  };
  const std::string substitute =
      tev::names::JoinMatchPieces({piece(MATCH_OWN_FLAG), piece(MATCH_OWN_NAME),
                                   main->GetMultiFakeNation(), main->GetMultiFakeName()});
  // The substitute enters by the same call that carries the host's own match start, with a role
  // that marks the missing opponent.
  network->ReceiveStartMulti(substitute, map, HostProtocol::kRoleNoOpponent);
  OnRefresh();
}

void MultiMatchPopup::StartMatch(int map, const std::string& matchText) {
  // Set before the scene change, so that a close or a host message arriving during the fade leaves
  // the match alone.
  started = true;
  tev::Director::GetInstance()->ReplaceScene(tev::TransitionFade::Create(
      kFadeTime, GameScene::createScene(GAME_MODE_MULTI, map, 0, 0, matchText)));
}

// ---- ending

void MultiMatchPopup::EndMatching(bool click) {
  if (started) return;  // a close queued just before the start: the match has it now
  NetworkManager::GetInstance()->SendGameExit();
  ClosePopup(closeCallback, click);
}

// Taken down with its screen while it waits (another screen replaced the one it was opened
// over): the host hears that matching ended. Once both players are known the host has started
// the match, and a rematch of the screen beneath may be what takes the popup away. A popup the
// host's invitation clears from the screen, or one the ending game takes down, calls no host.
void MultiMatchPopup::OnExit() {
  const tev::Scene* running = tev::Director::GetInstance()->GetRunningScene();
  // When the screen is replaced, the running scene is no longer the popup's parent. When the popup
  // is merely taken off a screen that stays, the two are the same; with no running scene nothing
  // is sent.
  const bool screenReplaced = running != nullptr && running != GetParent();
  const bool waiting = pieces.size() <= MATCH_OPPONENT_NAME;
  // A popup already closed through EndMatching has told the host, so the check on IsClosed avoids
  // a second exit.
  if (waiting && screenReplaced && !IsClosed()) NetworkManager::GetInstance()->SendGameExit();
  PopupLayer::OnExit();
}

void MultiMatchPopup::OnClick_Cancel(tev::Ref*) {
  EndMatching(true);
}

// Once the match scene is on its way the popup only fades out; the match hears the host.
void MultiMatchPopup::OnReceiveMessage(const HostProtocol::HostMessage& message) {
  if (started) return;
  if (const HostProtocol::ByteAndText* payload = message.Get<HostProtocol::kMatchStart>()) {
    if (const std::optional<MatchStart> start = ReadMatchStart(*payload)) {
      // Queued as an action, so the change happens outside the delivery of the message; the start
      // is captured by copy and does not depend on the message still existing. A refused start
      // only goes to the log, and the popup keeps waiting.
      RunAction(tev::CallFunc::Create([this, start] { OnSetData(start->text, start->map); }));
    } else {
      tev::Log("MultiMatchPopup : match on map %d refused", payload->byte);
    }
    return;
  }
  switch (message.Letter()) {
    // From here the popup has no timer of its own: it waits for a match start, the cancel button
    // or a message that ends the matching.
    case HostProtocol::kStopWaiting:
      // An opponent is on the way: no substitute.
      StopAllActionsByTag(kWaitTag);
      return;
    case HostProtocol::kOpponentBack:
    case HostProtocol::kOpponentLeft:
      // Either letter shows the notice and ends the matching. The close is queued, so the match
      // may start before it runs; EndMatching checks for that, though the notice is sent all the
      // same.
      RunAction(tev::CallFunc::Create([this] {
        NetworkManager::GetInstance()->SendToastMessage(
            TextManager::GetInstance()->GetText(TEXT_OPPONENT_LEFT));
        EndMatching(false);
      }));
      return;
    case HostProtocol::kGameInterrupted:
      // Ends like the case above but without a notice; false tells ClosePopup that no click caused
      // it.
      RunAction(tev::CallFunc::Create([this] { EndMatching(false); }));
      return;
    default:
      return;
  }
}
