/*
 * Moves players between idle, waiting, matched and relayed, and runs the matches between them.
 * Received messages pass the flood and decoding checks before Handle acts on them; a join leads to
 * Enqueue, which queues the player here, holds it back or hands it to the cluster. A pair then
 * waits for side 0 to choose a map, or for Tick to draw one. The local queue and the deadline
 * lists keep entries that have gone stale, which serials and state checks sort out when they come
 * up. Cool-downs, time-outs and summaries move on only when Tick is called.
 */
#include "matchd/MatchService.h"

#include <algorithm>
#include <utility>

#include "match/MatchNames.h"
#include "state/MetaInfo.h"

namespace tev::match {

namespace {

// Indexed by the value of Ignored, so the order here must follow that enum.
constexpr const char* kIgnoredNames[kIgnoredKinds] = {
    "over the flood limit",  "malformed",
    "out of place",          "late news of ended matches",
    "second rematch starts", "joins while waiting",
    "leaves while idle",
};
constexpr double kPruneSeconds = 60.0;

// These three count as dropped and are logged for their peer; the other reasons can come from
// ordinary timing between clients and show up in the summary only.
bool IsFault(Ignored reason) {
  return reason == Ignored::Flood || reason == Ignored::Malformed || reason == Ignored::OutOfPlace;
}

}  // namespace

const char* IgnoredName(Ignored reason) {
  return kIgnoredNames[size_t(reason)];
}

MatchService::MatchService(Settings settings, Send send, Log log, Release release)
    : settings_(settings),
      send_(std::move(send)),
      log_(settings.log, std::move(log)),
      release_(std::move(release)),
      random_(settings.seed),
      coolDowns_(settings.coolDowns) {}

void MatchService::OnConnect(PeerId peer, const std::string& address, double now) {
  Player& player = players_[peer];
  player = Player();
  player.address = address;
  // A new peer starts its idle spell at once, so one that never joins is let go too.
  SetIdle(peer, player, now);
}

void MatchService::OnReceive(PeerId peer, const uint8_t* data, size_t size, double now) {
  const auto found = players_.find(peer);
  if (found == players_.end()) return;
  Player& player = found->second;
  // Taken before decoding, so malformed messages use up the allowance as well and a flood costs no
  // decoding.
  if (!player.messages.Take(settings_.floodBurst, settings_.floodRate, now)) {
    Ignore(peer, player, Ignored::Flood, "flood", now);
    return;
  }
  std::string error;
  const std::optional<MatchMessage> message = DecodeMatchMessage(data, size, &error);
  if (!message) {
    Ignore(peer, player, Ignored::Malformed, error, now);
    return;
  }
  Handle(peer, player, *message, now);
}

void MatchService::OnDisconnect(PeerId peer, double now) {
  const auto found = players_.find(peer);
  if (found == players_.end()) return;
  // EndMatch and LeaveRelay leave the player idle, so StopWaiting then withdraws no ticket for it.
  // All of them need the record, which is therefore erased last.
  if (found->second.state == State::Matched) EndMatch(found->second, now);
  if (found->second.state == State::Relayed) LeaveRelay(peer, found->second);
  StopWaiting(peer, found->second);
  players_.erase(peer);
  log_.Forget(peer);
}

void MatchService::Tick(double now) {
  DrawDueMaps(now);
  ReleaseCooled(now);
  LetGoIdle(now);
  SummarizeIgnored(now);
  log_.Tick(now);
  // Pruning walks every remembered address, so it does not run on each tick.
  if (now - lastPrune_ >= kPruneSeconds) {
    coolDowns_.Prune(now);
    lastPrune_ = now;
  }
}

size_t MatchService::WaitingCount() const {
  // Counts states, not queue entries: the queue may hold stale ones, and players cooling down or
  // in the shared queue wait without an entry in it.
  return size_t(std::count_if(players_.begin(), players_.end(), [](const auto& entry) {
    return entry.second.state == State::Waiting;
  }));
}

void MatchService::Ignore(PeerId peer, Player& player, Ignored reason, const std::string& why,
                          double now) {
  ++ignored_[size_t(reason)];
  // A negative `summaryFrom_` means no summary is pending; the first ignored message opens the
  // span.
  if (ignoredSinceSummary_[size_t(reason)]++ == 0 && summaryFrom_ < 0.0) summaryFrom_ = now;
  if (!IsFault(reason)) return;
  ++dropped_;
  ++player.unloggedDrops;
  // A peer that keeps sending bad messages gets one line a second, not one a message.
  if (now - player.lastDropLog < settings_.logIntervalSeconds) return;
  std::string line = "peer " + std::to_string(peer) + " (" + player.address + "): dropped: " + why;
  // The count includes the message just dropped: three silent drops and a fourth after the
  // interval give "(4 dropped)".
  if (player.unloggedDrops > 1) line += " (" + std::to_string(player.unloggedDrops) + " dropped)";
  log_.Write(MatchLog::Kind::Routine, peer, player.address, line, now);
  player.unloggedDrops = 0;
  player.lastDropLog = now;
}

void MatchService::Handle(PeerId peer, Player& player, const MatchMessage& message, double now) {
  const auto outOfPlace = [&] {
    Ignore(peer, player, Ignored::OutOfPlace,
           std::string(MatchKindName(message.kind)) + " out of place", now);
  };
  if (message.kind == MatchKind::Join) {
    Join(peer, player, message, now);
    return;
  }
  if (message.kind == MatchKind::Leave) {
    // Also sent by a player that stops waiting, or leaves a match against nobody.
    if (player.state == State::Idle) {
      Ignore(peer, player, Ignored::StrayLeave, "", now);
      return;
    }
    // The same steps as on a disconnect, but the peer stays and a new idle spell begins.
    if (player.state == State::Matched) EndMatch(player, now);
    if (player.state == State::Relayed) LeaveRelay(peer, player);
    StopWaiting(peer, player);
    SetIdle(peer, player, now);
    return;
  }
  const bool fromClients = message.kind == MatchKind::MapChoice ||
                           message.kind == MatchKind::Count || message.kind == MatchKind::Rematch ||
                           message.kind == MatchKind::StartRematch;
  if (!fromClients) return outOfPlace();  // a kind only the service sends
  if (player.state == State::Relayed) {
    cluster_->Forward(peer, message);  // its match judges it
    return;
  }
  PeerId opponentPeer = 0;
  if (Opponent(player, &opponentPeer) == nullptr) {
    Ignore(peer, player, Ignored::LateNews, "", now);  // of a match that just ended
    return;
  }
  Match& match = matches_.at(player.match);
  switch (message.kind) {
    case MatchKind::MapChoice:
      // Only side 0 chooses. A choice that arrives after a map was drawn finds `choosing` cleared
      // and is out of place.
      if (!match.choosing || player.side != 0) return outOfPlace();
      StartMatch(match, message.number, now);
      return;
    case MatchKind::Count:
      if (match.choosing) return outOfPlace();
      SendTo(opponentPeer, message);
      return;
    case MatchKind::Rematch:
      if (match.choosing) return outOfPlace();
      // Remembered as well as passed on, because a rematch may start only when both sides have
      // asked.
      match.rematch[player.side] = true;
      SendTo(opponentPeer, message);
      return;
    case MatchKind::StartRematch:
      // Both sides send it when the second request reaches the first asker; the first one to
      // arrive starts the rematch, the other is no news.
      if (match.choosing && match.rematchChosen) {
        Ignore(peer, player, Ignored::SecondStart, "", now);
        return;
      }
      // StartMatch clears both requests, so every further rematch needs two new ones.
      if (match.choosing || !match.rematch[0] || !match.rematch[1]) return outOfPlace();
      AskForMap(player.match, match, 0, now);
      // Marks this choice as a rematch's, so that the other side's start message is told apart
      // from one sent during the first choice.
      match.rematchChosen = true;
      return;
    default:
      return;
  }
}

void MatchService::Join(PeerId peer, Player& player, const MatchMessage& message, double now) {
  if (player.state == State::Waiting) {
    Ignore(peer, player, Ignored::RepeatedJoin, "", now);
    return;
  }
  // Asking to be matched again ends the match this player was in.
  if (player.state == State::Matched) EndMatch(player, now);
  if (player.state == State::Relayed) LeaveRelay(peer, player);
  // The checked values are stored, and both Pair and the cluster's ticket take them from here.
  player.flag = CheckFlag(message.flag);
  player.name = CheckName(message.name, random_);
  log_.Write(MatchLog::Kind::Routine, peer, player.address,
             "peer " + std::to_string(peer) + " (" + player.name + ") waits for an opponent", now);
  Enqueue(peer, player, false, now);
}

// A player whose address is cooling down waits in the queue all the same, but is paired only
// once the cool-down has ended.
void MatchService::Enqueue(PeerId peer, Player& player, bool front, double now) {
  player.state = State::Waiting;
  // A new serial makes older entries of the same peer stale. If peer 7 queues with serial 12,
  // leaves and joins again with 15, PopWaiter skips the entry with 12 and accepts the one with 15.
  player.joinSerial = nextSerial_++;
  // Nothing goes into the local queue here; the player stays Waiting until a later call names its
  // peer and this serial.
  if (cluster_ != nullptr && cluster_->Sharing()) {
    // Cooling addresses are held back by the shared queue itself.
    cluster_->Add({0, peer, player.joinSerial, "", player.address, player.flag, player.name},
                  front);
    return;
  }
  const Waiter waiter{peer, player.joinSerial};
  const double readyAt = coolDowns_.ReadyAt(player.address, now);
  if (readyAt > now) {
    // The stored position lets StopCooling remove exactly this entry. The player must not be
    // cooling already, or the earlier position would be lost; ShareWaiting therefore stops the
    // cooling first. `front` has no effect here, as ReleaseCooled adds to the back.
    player.cooling = true;
    player.coolingEntry = cooling_.emplace(readyAt, peer);
    log_.Write(MatchLog::Kind::Routine, peer, player.address,
               "peer " + std::to_string(peer) + " (" + player.address + ") left pairings early: " +
                   std::to_string(int(readyAt - now + 0.5)) + " s before its next",
               now);
    return;
  }
  if (front) {
    waiting_.push_front(waiter);
  } else {
    waiting_.push_back(waiter);
  }
  PairWaiting(now);
}

// The player returned is still Waiting but no longer has an entry, so the caller must pair it or
// put it back.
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

// Leaves at most one valid waiter in the queue. Whatever adds an entry has to call this
// afterwards, or two players could wait side by side.
void MatchService::PairWaiting(double now) {
  for (;;) {
    const std::optional<PeerId> first = PopWaiter();
    if (!first) return;
    // The first is still marked Waiting, but its only current entry has been taken out, so it
    // cannot be drawn as its own opponent.
    const std::optional<PeerId> second = PopWaiter();
    if (!second) {
      waiting_.push_front({*first, players_.at(*first).joinSerial});  // keeps its place
      return;
    }
    Pair(*first, *second, now);
  }
}

// `first` becomes side 0 and so chooses the maps: in the local queue that is the player nearer the
// front. Both ids must be in `players_`.
void MatchService::Pair(PeerId first, PeerId second, double now) {
  const PeerId pair[2] = {first, second};
  const uint64_t id = nextSerial_++;
  Match& match = matches_[id];
  log_.Write(MatchLog::Kind::Pairing, 0, "",
             "match " + std::to_string(id) + ": peers " + std::to_string(pair[0]) + " and " +
                 std::to_string(pair[1]),
             now);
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

// The serial ties the question to one waiting spell, so news about an earlier spell of the same
// peer fails here.
bool MatchService::IsWaiting(PeerId peer, uint64_t serial) const {
  const auto found = players_.find(peer);
  return found != players_.end() && found->second.state == State::Waiting &&
         found->second.joinSerial == serial && !found->second.remote;
}

void MatchService::PairTickets(PeerId first, uint64_t firstSerial, PeerId second,
                               uint64_t secondSerial, double now) {
  const bool firstWaits = IsWaiting(first, firstSerial);
  const bool secondWaits = first != second && IsWaiting(second, secondSerial);
  if (firstWaits && secondWaits) return Pair(first, second, now);
  // When only one of the two still waits, it goes back to the front under a new serial, since its
  // old ticket has been used up.
  if (firstWaits) Enqueue(first, players_.at(first), true, now);
  if (secondWaits) Enqueue(second, players_.at(second), true, now);
}

bool MatchService::PairWithRemote(PeerId local, uint64_t serial, PeerId remote,
                                  const Ticket& ticket, double now) {
  // Both checks come before the record is created, so a refusal leaves nothing behind and an id
  // already in use is not overwritten.
  if (!IsWaiting(local, serial) || players_.count(remote) != 0) return false;
  Player& player = players_[remote];
  player.remote = true;
  player.address = ticket.address;
  // What comes through Redis is checked as what comes from a client.
  player.flag = CheckFlag(ticket.flag);
  player.name = CheckName(ticket.name, random_);
  Pair(local, remote, now);
  return true;
}

// The match itself is kept by another instance. From here on Handle forwards what the player
// sends, and answers come in through DeliverRelayed.
bool MatchService::StartRelay(PeerId peer, uint64_t serial) {
  if (!IsWaiting(peer, serial)) return false;
  Player& player = players_.at(peer);
  player.state = State::Relayed;
  // Must be reset, because an earlier relay may have left it true and EndRelay would then make the
  // player idle instead of queueing it again.
  player.relayStarted = false;
  return true;
}

void MatchService::DeliverRelayed(PeerId peer, const MatchMessage& message, double now) {
  const auto found = players_.find(peer);
  if (found == players_.end() || found->second.state != State::Relayed) return;
  // Not passed on here, because EndRelay sends this message itself and also moves the player on.
  if (message.kind == MatchKind::OpponentLeft) return EndRelay(peer, now);
  if (message.kind == MatchKind::Start) found->second.relayStarted = true;
  SendTo(peer, message);
}

void MatchService::EndRelay(PeerId peer, double now) {
  const auto found = players_.find(peer);
  if (found == players_.end() || found->second.state != State::Relayed) return;
  Player& player = found->second;
  SendTo(peer, MakeMessage(MatchKind::OpponentLeft));
  // As in a match of this instance: left before the start, the player gets its place back.
  if (player.relayStarted) {
    SetIdle(peer, player, now);
  } else {
    Enqueue(peer, player, true, now);
  }
}

void MatchService::Requeue(PeerId peer, uint64_t serial, double now) {
  // An outdated serial changes nothing; a current one is replaced by Enqueue.
  if (IsWaiting(peer, serial)) Enqueue(peer, players_.at(peer), true, now);
}

void MatchService::ShareWaiting(double now) {
  // Everyone is collected before anyone is moved, since StopCooling erases from `cooling_`. Queued
  // players keep their order, and the cooling ones follow, the soonest ready first.
  std::vector<PeerId> order;
  while (const std::optional<PeerId> waiter = PopWaiter()) order.push_back(*waiter);
  for (const auto& entry : cooling_) order.push_back(entry.second);
  for (PeerId peer : order) {
    Player& player = players_.at(peer);
    StopCooling(player);
    Enqueue(peer, player, false, now);
  }
}

// Enqueue looks at Sharing() on each call, so sharing must have ended before this runs, or the
// players go straight back to the cluster.
void MatchService::KeepWaiting(double now) {
  std::vector<std::pair<uint64_t, PeerId>> order;
  for (const auto& [peer, player] : players_) {
    if (player.state == State::Waiting && !player.remote)
      order.push_back({player.joinSerial, peer});
  }
  // The map has no useful order, but serials grow with each Enqueue: waiters with 9, 4 and 12 are
  // queued again as 4, 9, 12.
  std::sort(order.begin(), order.end());
  for (const auto& [serial, peer] : order) Enqueue(peer, players_.at(peer), false, now);
}

void MatchService::AskForMap(uint64_t id, Match& match, int side, double now) {
  match.choosing = true;
  // Tells this choice from earlier ones of the same match, whose deadlines may still be in the
  // list.
  match.choiceSerial = nextSerial_++;
  // Each deadline is the same span after its request, so adding at the back keeps the list in
  // order of time, which DrawDueMaps relies on.
  mapDeadlines_.push_back({now + settings_.mapChoiceSeconds, id, match.choiceSerial});
  SendTo(match.sides[side], MakeMessage(MatchKind::MapRequest));
}

void MatchService::StartMatch(Match& match, int map, double now) {
  // Kept from the first start, so a rematch does not make a later leave count as early again.
  if (!match.started) match.startedAt = now;
  match.started = true;
  match.choosing = match.rematchChosen = false;
  match.rematch[0] = match.rematch[1] = false;
  for (PeerId peer : match.sides) SendTo(peer, MakeMessage(MatchKind::Start, map));
}

void MatchService::EndMatch(Player& player, double now) {
  PeerId opponentPeer = 0;
  // Looked up first, because Opponent needs both the player's Matched state and the match, and
  // both are gone a few lines on.
  Player* opponent = Opponent(player, &opponentPeer);
  const auto found = matches_.find(player.match);
  const bool started = found != matches_.end() && found->second.started;
  // With `earlyLeaveSeconds` at 10, a leave 4 s after the start counts as early and one at 10 s
  // does not; before the start it always does.
  const bool early = !started || now - found->second.startedAt < settings_.earlyLeaveSeconds;
  if (found != matches_.end()) matches_.erase(found);
  // Sets the bare state without an idle deadline: the caller goes on to erase the player, make it
  // idle or queue it.
  player.state = State::Idle;
  if (early) {
    // Struck here even with a cluster, so that Enqueue still finds the cool-down when the queue is
    // not shared.
    coolDowns_.Strike(player.address, now);
    if (cluster_ != nullptr) cluster_->Strike(player.address);
  }
  if (opponent == nullptr) return;
  // Has to go out before `release_`, after which the server no longer knows where to send it.
  SendTo(opponentPeer, MakeMessage(MatchKind::OpponentLeft));
  if (opponent->remote) {  // its own instance takes it on from here
    players_.erase(opponentPeer);
    log_.Forget(opponentPeer);
    if (release_) release_(opponentPeer);
    return;
  }
  // Left before the start, the opponent has lost nothing but its place, which it gets back.
  if (started) {
    SetIdle(opponentPeer, *opponent, now);
  } else {
    Enqueue(opponentPeer, *opponent, true, now);
  }
}

void MatchService::SetIdle(PeerId peer, Player& player, double now) {
  player.state = State::Idle;
  // Moves with each call while the list holds at most one deadline for the player, so joining and
  // leaving repeatedly does not make it grow.
  player.idleSince = now;
  if (player.idleQueued) return;  // its deadline is put back when it comes
  player.idleQueued = true;
  idleDeadlines_.push_back({now + settings_.idleSeconds, peer});
}

// Leaves the state alone, and also any entry in the local queue, which PopWaiter skips once the
// player is erased or idle.
void MatchService::StopWaiting(PeerId peer, Player& player) {
  if (player.state == State::Waiting && cluster_ != nullptr) {
    cluster_->Withdraw(peer, player.joinSerial);
  }
  StopCooling(player);
}

void MatchService::LeaveRelay(PeerId peer, Player& player) {
  cluster_->Left(peer);
  player.state = State::Idle;
}

void MatchService::StopCooling(Player& player) {
  // `coolingEntry` may be used only while `cooling` is set; both this and ReleaseCooled clear the
  // flag along with the entry.
  if (!player.cooling) return;
  cooling_.erase(player.coolingEntry);
  player.cooling = false;
}

void MatchService::DrawDueMaps(double now) {
  while (!mapDeadlines_.empty() && mapDeadlines_.front().at <= now) {
    const Deadline due = mapDeadlines_.front();
    mapDeadlines_.pop_front();
    const auto found = matches_.find(due.id);
    if (found == matches_.end()) continue;
    Match& match = found->second;
    // Passes over a deadline whose map was chosen in time, or which belongs to an earlier choice
    // than the one now open.
    if (!match.choosing || match.choiceSerial != due.serial) continue;
    const MetaInfo* meta = MetaInfo::GetInstance();
    // Both ends of the range can be drawn.
    const int map =
        std::uniform_int_distribution<int>(meta->multiMapMin, meta->multiMapMax)(random_);
    const PeerId chooser = match.sides[0];
    const auto player = players_.find(chooser);
    log_.Write(MatchLog::Kind::Routine, chooser,
               player != players_.end() ? player->second.address : "",
               "match " + std::to_string(due.id) + ": no map chosen in time, drew map " +
                   std::to_string(map),
               now);
    StartMatch(match, map, now);
  }
}

void MatchService::ReleaseCooled(double now) {
  bool released = false;
  while (!cooling_.empty() && cooling_.begin()->first <= now) {
    const PeerId peer = cooling_.begin()->second;
    cooling_.erase(cooling_.begin());
    // `at` counts on each cooling peer still having a record, so a player has to go through
    // StopCooling before it is erased.
    Player& player = players_.at(peer);
    player.cooling = false;
    waiting_.push_back({peer, player.joinSerial});
    released = true;
  }
  // Runs after all due players are in the queue, so they pair in the order their waits ended.
  if (released) PairWaiting(now);
}

void MatchService::LetGoIdle(double now) {
  while (!idleDeadlines_.empty() && idleDeadlines_.front().at <= now) {
    const PeerId peer = PeerId(idleDeadlines_.front().id);
    idleDeadlines_.pop_front();
    const auto found = players_.find(peer);
    if (found == players_.end()) continue;
    Player& player = found->second;
    // Cleared even for a player that is waiting or in a match, so that its next SetIdle puts in a
    // new deadline.
    player.idleQueued = false;
    if (player.state != State::Idle) continue;
    // With a limit of 60 s, a player that connected at 0 and became idle again at 40 has been idle
    // only 20 s when its deadline comes at 60; the new one is set for 100.
    if (now - player.idleSince < settings_.idleSeconds) {
      // Idle again since the deadline was set: the spell runs from its own start.
      player.idleQueued = true;
      idleDeadlines_.push_back({player.idleSince + settings_.idleSeconds, peer});
      continue;
    }
    log_.Write(MatchLog::Kind::Routine, peer, player.address,
               "peer " + std::to_string(peer) + " let go: asked for no match in " +
                   std::to_string(int(settings_.idleSeconds)) + " s",
               now);
    // Erased here because the server's Release brings no OnDisconnect that would do it.
    players_.erase(found);
    log_.Forget(peer);
    if (release_) release_(peer);
  }
}

void MatchService::SummarizeIgnored(double now) {
  if (summaryFrom_ < 0.0 || now - summaryFrom_ < settings_.ignoredSummarySeconds) return;
  std::string line;
  for (size_t i = 0; i < kIgnoredKinds; ++i) {
    // At least one count is above zero, since only an ignored message opens the span, so the line
    // is never empty.
    if (ignoredSinceSummary_[i] == 0) continue;
    line += (line.empty() ? "" : ", ") + std::to_string(ignoredSinceSummary_[i]) + " " +
            kIgnoredNames[i];
  }
  log_.Write(MatchLog::Kind::Summary, 0, "",
             "ignored in " + std::to_string(int(now - summaryFrom_)) + " s: " + line, now);
  ignoredSinceSummary_.fill(0);
  summaryFrom_ = -1.0;
}

void MatchService::SendTo(PeerId peer, const MatchMessage& message) {
  send_(peer, EncodeMatchMessage(message));
}

// Null unless the player is in a match whose other side still has a record. `*peer` is set only
// once the match is found; sides are 0 and 1, so 1 - side is the other.
MatchService::Player* MatchService::Opponent(const Player& player, PeerId* peer) {
  if (player.state != State::Matched) return nullptr;
  const auto match = matches_.find(player.match);
  if (match == matches_.end()) return nullptr;
  *peer = match->second.sides[1 - player.side];
  const auto found = players_.find(*peer);
  return found != players_.end() ? &found->second : nullptr;
}

}  // namespace tev::match
