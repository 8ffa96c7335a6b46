/*
 * Keeps the matchmaking state and moves it on with each call from outside; answers leave through
 * send_. OnReceive charges the sender a token, decodes the message and gives it to Handle, which
 * changes the match or relays to the opponent. Queue entries and deadlines are not removed when
 * they go out of date: they carry serials from nextSerial_, and a mismatch makes PopWaiter or Tick
 * skip them. No clock is read here, so callers must pass a `now` that does not go backwards, or
 * deadlines_ loses its order.
 */
#include "matchd/MatchService.h"

#include <algorithm>
#include <utility>

#include "matchd/MatchNames.h"
#include "state/MetaInfo.h"

namespace tev::match {

MatchService::MatchService(Settings settings, Send send, Log log)
    : settings_(settings), send_(std::move(send)), log_(std::move(log)), random_(settings.seed) {}

void MatchService::OnConnect(PeerId peer, const std::string& address, double now) {
  Player& player = players_[peer];
  player = Player();
  player.address = address;
  player.tokens = settings_.floodBurst;
  player.tokensAt = now;
}

void MatchService::OnReceive(PeerId peer, const uint8_t* data, size_t size, double now) {
  const auto found = players_.find(peer);
  if (found == players_.end()) return;
  Player& player = found->second;
  // The token is taken before decoding, so malformed messages count against the limit too.
  if (!TakeToken(player, now)) {
    Drop(peer, player, "flood", now);
    return;
  }
  std::string error;
  const std::optional<MatchMessage> message = DecodeMatchMessage(data, size, &error);
  if (!message) {
    Drop(peer, player, error, now);
    return;
  }
  Handle(peer, player, *message, now);
}

void MatchService::OnDisconnect(PeerId peer, double) {
  const auto found = players_.find(peer);
  if (found == players_.end()) return;
  // Must come before the erase, because EndMatch reads this player's match and side. A waiting
  // player's queue entry stays behind and goes stale.
  if (found->second.state == State::Matched) EndMatch(found->second);
  players_.erase(found);
}

void MatchService::Tick(double now) {
  while (!deadlines_.empty() && deadlines_.front().at <= now) {
    const Deadline due = deadlines_.front();
    deadlines_.pop_front();
    const auto found = matches_.find(due.match);
    if (found == matches_.end()) continue;
    Match& match = found->second;
    // Skips a choice already made or replaced by a newer one. Say serial 7 is asked at 10 s and
    // answered at 12 s, and a rematch asks with serial 9 at 14 s: the entry due at 15 s holds 7
    // and is skipped, and the one due at 19 s counts.
    if (!match.choosing || match.choiceSerial != due.choiceSerial) continue;
    const MetaInfo* meta = MetaInfo::GetInstance();
    const int map =
        std::uniform_int_distribution<int>(meta->multiMapMin, meta->multiMapMax)(random_);
    log_("match " + std::to_string(due.match) + ": no map chosen in time, drew map " +
         std::to_string(map));
    StartMatch(match, map);
  }
}

size_t MatchService::WaitingCount() const {
  return size_t(std::count_if(players_.begin(), players_.end(), [](const auto& entry) {
    return entry.second.state == State::Waiting;
  }));
}

// A token bucket, refilled by the time passed and capped at floodBurst. With the defaults, an
// emptied bucket has one token again after 0.05 s and is full after 2 s. A refusal keeps the
// fraction saved so far.
bool MatchService::TakeToken(Player& player, double now) {
  player.tokens =
      std::min(settings_.floodBurst, player.tokens + (now - player.tokensAt) * settings_.floodRate);
  player.tokensAt = now;
  if (player.tokens < 1.0) return false;
  player.tokens -= 1.0;
  return true;
}

// Counts every drop but may log none. With a 1 s interval, a drop at 10.0 s is logged, those at
// 10.2 and 10.5 s are silent, and one at 11.1 s logs its own reason with "(3 dropped)". The peer
// stays connected.
void MatchService::Drop(PeerId peer, Player& player, const std::string& why, double now) {
  ++dropped_;
  ++player.unloggedDrops;
  // A peer that keeps sending bad messages gets one line a second, not one a message.
  if (now - player.lastDropLog < settings_.logIntervalSeconds) return;
  std::string line = "peer " + std::to_string(peer) + " (" + player.address + "): dropped: " + why;
  if (player.unloggedDrops > 1) line += " (" + std::to_string(player.unloggedDrops) + " dropped)";
  log_(line);
  player.unloggedDrops = 0;
  player.lastDropLog = now;
}

void MatchService::Handle(PeerId peer, Player& player, const MatchMessage& message, double now) {
  const auto outOfPlace = [&] {
    Drop(peer, player, std::string(MatchKindName(message.kind)) + " out of place", now);
  };
  if (message.kind == MatchKind::Join) {
    Join(peer, player, message, now);
    return;
  }
  if (message.kind == MatchKind::Leave) {
    // Also sent by a player that stops waiting, or leaves a match against nobody.
    if (player.state == State::Matched) EndMatch(player);
    player.state = State::Idle;
    return;
  }
  const bool fromClients = message.kind == MatchKind::MapChoice ||
                           message.kind == MatchKind::Count || message.kind == MatchKind::Rematch ||
                           message.kind == MatchKind::StartRematch;
  if (!fromClients) return outOfPlace();  // a kind only the service sends
  PeerId opponentPeer = 0;
  if (Opponent(player, &opponentPeer) == nullptr) {
    return;  // late news of a match that just ended
  }
  // Cannot throw: Opponent returned a player, so the match exists.
  Match& match = matches_.at(player.match);
  switch (message.kind) {
    case MatchKind::MapChoice:
      // Side 0 is the one AskForMap is told to ask. A choice that comes after Tick drew a map
      // finds `choosing` false and is dropped.
      if (!match.choosing || player.side != 0) return outOfPlace();
      StartMatch(match, message.number);
      return;
    case MatchKind::Count:
      if (match.choosing) return outOfPlace();
      SendTo(opponentPeer, message);
      return;
    case MatchKind::Rematch:
      if (match.choosing) return outOfPlace();
      match.rematch[player.side] = true;
      SendTo(opponentPeer, message);
      return;
    case MatchKind::StartRematch:
      // Both sides send it when the second request reaches the first asker; the first one to
      // arrive starts the rematch, the other is no news.
      if (match.choosing && match.rematchChosen) return;
      if (match.choosing || !match.rematch[0] || !match.rematch[1]) return outOfPlace();
      AskForMap(player.match, match, 0, now);
      match.rematchChosen = true;
      return;
    default:
      return;
  }
}

void MatchService::Join(PeerId peer, Player& player, const MatchMessage& message, double now) {
  // A repeated join keeps the player's place, flag and name.
  if (player.state == State::Waiting) return;
  // Asking to be matched again ends the match this player was in.
  if (player.state == State::Matched) EndMatch(player);
  player.flag = CheckFlag(message.flag);
  player.name = CheckName(message.name, random_);
  player.state = State::Waiting;
  // A fresh serial makes earlier queue entries of this peer stale. Without it, a player that
  // joined, left and joined again would have two live entries and could be paired with itself.
  player.joinSerial = nextSerial_++;
  waiting_.push_back({peer, player.joinSerial});
  log_("peer " + std::to_string(peer) + " (" + player.name + ") waits for an opponent");
  PairWaiting(now);
}

std::optional<PeerId> MatchService::PopWaiter() {
  while (!waiting_.empty()) {
    const Waiter waiter = waiting_.front();
    waiting_.pop_front();
    const auto player = players_.find(waiter.peer);
    // Entries of players that left the queue or dropped are stale.
    if (player != players_.end() && player->second.state == State::Waiting &&
        player->second.joinSerial == waiter.joinSerial) {
      return waiter.peer;
    }
  }
  return std::nullopt;
}

// Pairs the two oldest live entries. Join calls this after every new entry, so at most one player
// is left waiting between calls.
void MatchService::PairWaiting(double now) {
  const std::optional<PeerId> first = PopWaiter();
  if (!first) return;
  const std::optional<PeerId> second = PopWaiter();
  if (!second) {
    waiting_.push_front({*first, players_.at(*first).joinSerial});  // keeps its place
    return;
  }
  const PeerId pair[2] = {*first, *second};
  const uint64_t id = nextSerial_++;
  Match& match = matches_[id];
  log_("match " + std::to_string(id) + ": peers " + std::to_string(pair[0]) + " and " +
       std::to_string(pair[1]));
  // Both players are set up before anything is sent. Side 0 is the one that waited longer, and it
  // chooses the map.
  for (int side = 0; side < 2; ++side) {
    Player& player = players_.at(pair[side]);
    player.state = State::Matched;
    player.match = id;
    player.side = side;
    match.sides[side] = pair[side];
  }
  for (int side = 0; side < 2; ++side) {
    const Player& other = players_.at(pair[1 - side]);
    SendTo(pair[side], MakeTextMessage(MatchKind::Paired, other.flag, other.name));
  }
  AskForMap(id, match, 0, now);
}

// Opens a map choice. The new serial cancels any older deadline of this match, and adding the same
// span to a rising `now` keeps deadlines_ sorted.
void MatchService::AskForMap(uint64_t id, Match& match, int side, double now) {
  match.choosing = true;
  match.choiceSerial = nextSerial_++;
  deadlines_.push_back({now + settings_.mapChoiceSeconds, id, match.choiceSerial});
  SendTo(match.sides[side], MakeMessage(MatchKind::MapRequest));
}

void MatchService::StartMatch(Match& match, int map) {
  match.choosing = match.rematchChosen = false;
  // Cleared so that the next rematch needs a new request from both sides.
  match.rematch[0] = match.rematch[1] = false;
  for (PeerId peer : match.sides) SendTo(peer, MakeMessage(MatchKind::Start, map));
}

// Leaves both players idle and erases the match, so references to it are invalid afterwards. The
// opponent is looked up first, since that needs the match entry.
void MatchService::EndMatch(Player& player) {
  PeerId opponentPeer = 0;
  Player* opponent = Opponent(player, &opponentPeer);
  if (opponent != nullptr) {
    SendTo(opponentPeer, MakeMessage(MatchKind::OpponentLeft));
    opponent->state = State::Idle;
  }
  matches_.erase(player.match);
  player.state = State::Idle;
}

void MatchService::SendTo(PeerId peer, const MatchMessage& message) {
  send_(peer, EncodeMatchMessage(message));
}

// Null unless the player is in a live match whose other side is still known. `*peer` may have been
// written even then, so callers test the result.
MatchService::Player* MatchService::Opponent(const Player& player, PeerId* peer) {
  if (player.state != State::Matched) return nullptr;
  const auto match = matches_.find(player.match);
  if (match == matches_.end()) return nullptr;
  *peer = match->second.sides[1 - player.side];
  const auto found = players_.find(*peer);
  return found != players_.end() ? &found->second : nullptr;
}

}  // namespace tev::match
