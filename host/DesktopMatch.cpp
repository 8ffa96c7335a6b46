#include "host/DesktopMatch.h"

#include <utility>
#include <vector>

#include "bridge/HostProtocol.h"
#include "bridge/entry/EntryPoints.h"
#include "engine/base/Director.h"
#include "engine/platform/Log.h"
#include "match/MatchNames.h"
#include "match/MatchPieces.h"

namespace tev::host {

namespace {

using match::MakeMessage;
using match::MatchKind;

namespace hp = HostProtocol;

void ToGame(std::vector<signed char> message) {
  EntryPoints::doneGooPlayMessage(message.data(), message.size());
}

// A letter without arguments is a message of a single byte.
void ToGame(hp::IncomingLetter letter) {
  ToGame(std::vector<signed char>{letter});
}

}  // namespace

DesktopMatch::DesktopMatch(Settings settings)
    : settings_(std::move(settings)), random_(std::random_device()()) {
  // The checks make the game tables, which the client's worker reads when it decodes: they
  // must exist before it starts.
  flag_ = match::CheckFlag(settings_.flag);
  name_ = match::CheckName(settings_.name, random_);
  frameHook_ = Director::GetInstance()->AddFrameHook([this] { OnFrame(); });
}

DesktopMatch::~DesktopMatch() {
  Director::GetInstance()->RemoveFrameHook(frameHook_);
}

void DesktopMatch::Connect() {
  // A client that is connected or still trying is kept. OnConnectionEnded clears client_, which is
  // what lets a later call try again.
  if (settings_.server.empty() || client_ != nullptr) return;
  client_ = std::make_unique<MatchClient>(settings_.server);
}

void DesktopMatch::StartMatching() {
  if (state_ != State::Idle) return;
  state_ = State::Waiting;
  EntryPoints::doneGooPlayGameReady(names::JoinMatchPieces({flag_, name_}));
  // Only now: a connection that asks for nothing is let go by the service.
  Connect();
  if (connected_) {
    client_->Send(match::MakeTextMessage(MatchKind::Join, flag_, name_));
  } else {
    joinPending_ = client_ != nullptr;
  }
}

void DesktopMatch::OnGameMessage(int code, int a) {
  if (code == hp::kGameExit) {
    // The popup gave up waiting or was closed, or the player left the match.
    if (state_ != State::Idle && connected_) client_->Send(MakeMessage(MatchKind::Leave));
    // Reset even without a connection. Clearing joinPending_ keeps a connection that comes up
    // later from queueing a player who has already left.
    state_ = State::Idle;
    joinPending_ = mapRequested_ = false;
    return;
  }
  if (!connected_ || state_ != State::Matched) return;
  switch (code) {
    case hp::kMultiplayMapIndex:
      // One map choice answers one request; a further choice is dropped until the service asks
      // again.
      if (!mapRequested_) return;
      mapRequested_ = false;
      client_->Send(MakeMessage(MatchKind::MapChoice, a));
      return;
    case hp::kGameRemainBlock:
      client_->Send(MakeMessage(MatchKind::Count, a));
      return;
    case hp::kGameRematch:
      client_->Send(MakeMessage(MatchKind::Rematch));
      return;
    case hp::kGameStartRematch:
      client_->Send(MakeMessage(MatchKind::StartRematch));
      return;
    default:
      return;
  }
}

// These texts must match the ones passed to Count, since EventCount looks events up by the same
// text.
const std::vector<std::string>& DesktopMatch::EventNames() {
  static const std::vector<std::string> names = {"paired",  "start", "count",
                                                 "rematch", "left",  "lost"};
  return names;
}

int DesktopMatch::EventCount(const std::string& event) const {
  const auto found = events_.find(event);
  // A name that was never counted, or is not an event at all, gives 0.
  return found != events_.end() ? found->second : 0;
}

void DesktopMatch::OnFrame() {
  if (client_ == nullptr) return;
  for (MatchClient::Event& event : client_->Poll()) {
    switch (event.kind) {
      case MatchClient::EventKind::Connected:
        connected_ = true;
        if (joinPending_ && state_ == State::Waiting) {
          client_->Send(match::MakeTextMessage(MatchKind::Join, flag_, name_));
        }
        joinPending_ = false;
        break;
      case MatchClient::EventKind::Message:
        OnService(event.message);
        break;
      case MatchClient::EventKind::Unreachable:
      case MatchClient::EventKind::Lost:
        // Any events left in this batch are skipped, as they belong to a connection that has
        // ended.
        OnConnectionEnded(event.kind == MatchClient::EventKind::Lost);
        return;  // the client is gone
    }
  }
}

void DesktopMatch::OnService(const match::MatchMessage& message) {
  // What arrives for a match the player has already left is late, not news.
  if (state_ == State::Idle) return;
  switch (message.kind) {
    case MatchKind::Paired:
      if (state_ != State::Waiting) return;
      state_ = State::Matched;
      started_ = false;
      // The service checks them too, but what comes over the network is checked here again.
      opponentFlag_ = match::CheckFlag(message.flag);
      opponentName_ = match::CheckName(message.name, random_);
      // The popup keeps its wait for a substitute until the match starts: an opponent that
      // leaves before then puts this player back in the queue, not out of the search.
      Count("paired");
      return;
    case MatchKind::MapRequest:
      if (state_ != State::Matched) return;
      mapRequested_ = true;
      ToGame(hp::kAskMapNumber);  // the game answers with its map choice at once
      return;
    case MatchKind::Start:
      if (state_ != State::Matched) return;
      started_ = true;
      Count("start");
      EntryPoints::doneGooPlayGameStart(
          names::JoinMatchPieces({flag_, name_, opponentFlag_, opponentName_}), message.number,
          hp::kRoleLiveOpponent);
      return;
    case MatchKind::Count:
      if (state_ != State::Matched) return;
      Count("count");
      ToGame(hp::MessageWithInt(hp::kOpponentBoxes, message.number));
      return;
    case MatchKind::Rematch:
      if (state_ != State::Matched) return;
      Count("rematch");
      ToGame(hp::kOpponentRematch);
      return;
    case MatchKind::OpponentLeft:
      if (state_ != State::Matched) return;
      if (!started_) {
        // The service has queued this player again, at the front.
        state_ = State::Waiting;
        mapRequested_ = false;
        return;
      }
      state_ = State::Idle;
      mapRequested_ = false;
      Count("left");
      ToGame(hp::kOpponentLeft);
      return;
    default:
      Log("DesktopMatch : the service sent a client's message (%s)", MatchKindName(message.kind));
      return;
  }
}

void DesktopMatch::OnConnectionEnded(bool lost) {
  client_.reset();
  connected_ = false;
  joinPending_ = false;
  mapRequested_ = false;
  // Only a connection that had been made counts as lost; a service that was out of reach does not.
  if (lost) Count("lost");
  // A player still waiting keeps the popup's own wait and then its substitute; one that has an
  // opponent has lost the match.
  if (state_ == State::Matched) {
    state_ = State::Idle;
    ToGame(hp::kGameInterrupted);
  }
}

}  // namespace tev::host
