#include "matchd/Cluster.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tev::match {

namespace {

constexpr double kRetrySeconds = 1.0;

// OnToGuest drops any kind not listed here. Count and Rematch also stand in FromPlayer, since they
// travel both ways.
bool FromMatch(MatchKind kind) {
  return kind == MatchKind::Paired || kind == MatchKind::MapRequest || kind == MatchKind::Start ||
         kind == MatchKind::Count || kind == MatchKind::Rematch || kind == MatchKind::OpponentLeft;
}

bool FromPlayer(MatchKind kind) {
  return kind == MatchKind::MapChoice || kind == MatchKind::Count || kind == MatchKind::Rematch ||
         kind == MatchKind::StartRematch;
}

std::optional<MatchMessage> Decode(const std::string& bytes) {
  return DecodeMatchMessage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nullptr);
}

InstanceMessage Between(InstanceKind kind, uint64_t session, uint64_t to, uint64_t serial,
                        uint64_t from, std::string bytes = {}) {
  InstanceMessage message;
  message.kind = kind;
  message.session = session;
  message.to = to;
  message.serial = serial;
  message.from = from;
  message.bytes = std::move(bytes);
  return message;
}

// The entries of `map` that are about `session`, taken out of it.
template <typename Map>
std::vector<typename Map::value_type> TakeOf(Map& map, uint64_t session) {
  // Entries are taken out before the caller acts on them, so service calls that come back and
  // change the map cannot upset a running loop.
  std::vector<typename Map::value_type> taken;
  for (auto it = map.begin(); it != map.end();) {
    if (it->second.session == session) {
      taken.push_back(*it);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

}  // namespace

Cluster::Cluster(const std::string& host, int port, const std::string& password,
                 const std::string& instance, MatchService& service, CoolDowns::Settings coolDowns)
    : service_(service),
      address_(host + ":" + std::to_string(port)),
      instance_(instance),
      link_(host, port, password),
      queue_(link_, coolDowns),
      presence_(link_, instance) {}

Cluster::~Cluster() {
  // Others need not wait for the key to expire to know this session is over.
  if (Sharing()) {
    link_.Command({"DEL", Presence::Key(session_)}, nullptr, now_);
    link_.Flush();
  }
}

void Cluster::Handle(const pollfd* fds, size_t count, double now) {
  now_ = now;
  link_.Handle(fds, count, now);
}

void Cluster::Tick(double now) {
  now_ = now;
  // The refresh callback only raises this flag; the link is closed here. When the closed link is
  // seen below, Lose has already cleared session_ and so does not run twice.
  if (sessionLost_) {
    sessionLost_ = false;
    if (Sharing()) Lose("its presence had run out");
    link_.Close();
  }
  if (!link_.IsOpen()) {
    if (Sharing()) Lose(link_.Failure());
    if (connecting_ && !toldAlone_) {
      Log("cannot reach the shared queue at " + address_ + " (" + link_.Failure() +
          "): pairing this instance's players alone until it answers");
      toldAlone_ = true;
    }
    connecting_ = false;
    if (now >= nextAttempt_) Connect(now);
    return;
  }
  // The rest runs once per kRefreshSeconds, so deadlines are noticed only on a beat: a pairing
  // made at 10.0 is due at 13.0 and given up at the first beat from then on.
  if (!Sharing() || now < nextBeat_) return;
  nextBeat_ = now + Presence::kRefreshSeconds;
  presence_.Refresh(
      session_, [this] { sessionLost_ = true; }, now);
  queue_.Sweep(now);
  queue_.Pair(now);  // cool-downs that ended
  std::vector<uint64_t> others;
  for (const auto* map : {&remotes_, &relays_}) {
    for (const auto& entry : *map) others.push_back(entry.second.session);
  }
  std::vector<PeerId> late;
  for (const auto& [peer, pending] : pending_) {
    others.push_back(pending.session);
    if (now >= pending.deadline) late.push_back(peer);
  }
  // Sessions repeat when several matches involve the same instance; sorting and unique reduce 7,
  // 5, 7 to 5, 7, so each is asked about once.
  std::sort(others.begin(), others.end());
  others.erase(std::unique(others.begin(), others.end()), others.end());
  presence_.FindGone(
      others, [this](uint64_t session) { OnGone(session); }, now);
  // The match's instance never took them up.
  for (PeerId peer : late) {
    const uint64_t serial = pending_.at(peer).serial;
    pending_.erase(peer);
    service_.Requeue(peer, serial, now);
  }
}

void Cluster::Connect(double now) {
  nextAttempt_ = now + kRetrySeconds;
  std::string error;
  if (!link_.Open(now, &error)) return;
  connecting_ = true;
  presence_.Begin(
      [this](uint64_t session) {
        // Zero means not sharing, so it cannot serve as a session. session_ is set only after the
        // subscription and the scripts are in place; until then Sharing() is false and OnMessage
        // drops what arrives.
        if (session == 0) return link_.Close("it gave no session");
        link_.Subscribe(
            Presence::Channel(session), [this](const std::string& payload) { OnMessage(payload); },
            [this, session] {
              queue_.Load(
                  [this, session](bool loaded) {
                    loaded ? Join(session) : link_.Close("it took no scripts");
                  },
                  now_);
            });
      },
      now);
}

void Cluster::Join(uint64_t session) {
  // Must be set before ShareWaiting below, because Add ignores tickets while Sharing() is false.
  session_ = session;
  connecting_ = false;
  toldAlone_ = false;
  // Makes the next Tick beat at once instead of waiting out an interval left from an earlier
  // session.
  nextBeat_ = now_;
  Log("sharing the queue at " + address_ + " as " + instance_ + " (session " +
      std::to_string(session) + ")");
  service_.ShareWaiting(now_);
}

void Cluster::Lose(const std::string& why) {
  // Cleared first, so that calls coming back from the service, such as Add or Withdraw, leave the
  // queue alone.
  session_ = 0;
  Log("lost the shared queue at " + address_ + " (" + why +
      "): pairing this instance's players alone until it is back");
  toldAlone_ = true;
  tickets_.clear();
  pending_.clear();
  // The waiting first, so that players whose matches end now are not queued twice.
  service_.KeepWaiting(now_);
  // With the member map emptied first, a SendRemote or Forget called back from the service finds
  // no entry, and the loop walks a local map that nothing else changes.
  const auto remotes = std::exchange(remotes_, {});
  for (const auto& entry : remotes) service_.OnDisconnect(entry.first, now_);
  const auto relays = std::exchange(relays_, {});
  for (const auto& entry : relays) service_.EndRelay(entry.first, now_);
}

// Covers the roles the vanished instance can have: the guest's side of a match played here, the
// host of a relayed match, or a host that had not yet made contact. Only the last case asks for
// the player to be queued again.
void Cluster::OnGone(uint64_t session) {
  for (const auto& entry : TakeOf(remotes_, session)) service_.OnDisconnect(entry.first, now_);
  for (const auto& entry : TakeOf(relays_, session)) service_.EndRelay(entry.first, now_);
  for (const auto& entry : TakeOf(pending_, session)) {
    service_.Requeue(entry.first, entry.second.serial, now_);
  }
}

void Cluster::OnMessage(const std::string& payload) {
  const std::optional<InstanceMessage> message = DecodeInstanceMessage(payload);
  if (!message || !Sharing()) return;
  switch (message->kind) {
    case InstanceKind::Paired:
      return OnPaired(message->first, message->second);
    case InstanceKind::ToGuest:
      return OnToGuest(*message);
    case InstanceKind::ToHost:
    case InstanceKind::GuestGone:
      return OnToHost(*message);
    case InstanceKind::Unpaired: {
      // An Unpaired about an earlier waiting spell, or from another session, must not requeue a
      // player who has since been paired anew.
      const auto found = pending_.find(PeerId(message->to));
      if (found == pending_.end() || found->second.serial != message->serial ||
          found->second.session != message->session) {
        return;
      }
      pending_.erase(found);
      return service_.Requeue(PeerId(message->to), message->serial, now_);
    }
  }
}

void Cluster::OnPaired(const Ticket& first, const Ticket& second) {
  // The first ticket's instance plays the match. For session 5, tickets of 5 and 8 make this the
  // host, 8 and 5 the guest, and 5 and 5 a local match.
  const bool hosts = first.session == session_, guests = second.session == session_;
  if (hosts) tickets_.erase(first.peer);
  if (guests) tickets_.erase(second.peer);
  if (hosts && guests) {
    return service_.PairTickets(first.peer, first.serial, second.peer, second.serial, now_);
  }
  if (guests) {
    pending_[second.peer] = {second.serial, first.session, now_ + kPairingSeconds};
    return;
  }
  if (!hosts) return;
  const PeerId remote = nextRemote_++;
  // In a 32-bit PeerId 0xFFFFFFFF is followed by 0, which lies in the range of real connections;
  // the counter goes back to 0x80000000 instead.
  if (nextRemote_ < kFirstRemote) nextRemote_ = kFirstRemote;
  remotes_[remote] = {second.session, second.peer, second.serial};
  if (!service_.PairWithRemote(first.peer, first.serial, remote, second, now_)) {
    remotes_.erase(remote);
    Publish(second.session,
            Between(InstanceKind::Unpaired, session_, second.peer, second.serial, 0));
    return;
  }
  service_.Logger().Write(MatchLog::Kind::Pairing, 0, "",
                          "peer " + std::to_string(remote) + " stands for peer " +
                              std::to_string(second.peer) + " of " + second.instance,
                          now_);
}

void Cluster::OnToGuest(const InstanceMessage& message) {
  const PeerId peer = PeerId(message.to);
  const std::optional<MatchMessage> decoded = Decode(message.bytes);
  // The range test keeps a `to` of 0x100000005 from being taken for peer 5 after the cast.
  if (message.to > UINT32_MAX || !decoded || !FromMatch(decoded->kind)) return;
  auto relay = relays_.find(peer);
  if (relay == relays_.end()) {
    const auto pending = pending_.find(peer);
    const bool expected = pending != pending_.end() && pending->second.serial == message.serial &&
                          pending->second.session == message.session;
    if (expected) pending_.erase(pending);
    if (!expected || !service_.StartRelay(peer, message.serial)) {
      // Nobody here takes up that match: its instance ends it.
      if (decoded->kind != MatchKind::OpponentLeft) {
        Publish(message.session,
                Between(InstanceKind::GuestGone, session_, message.from, message.serial, peer));
      }
      return;
    }
    relay = relays_.emplace(peer, Other{message.session, message.from, message.serial}).first;
  }
  const Other& other = relay->second;
  if (other.session != message.session || other.peer != message.from ||
      other.serial != message.serial) {
    return;
  }
  // Erased before delivery, so a Left from the service finds no relay and sends no GuestGone to a
  // match that is over. After the erase `other` refers to nothing and must not be used.
  if (decoded->kind == MatchKind::OpponentLeft) relays_.erase(relay);
  service_.DeliverRelayed(peer, *decoded, now_);
}

void Cluster::OnToHost(const InstanceMessage& message) {
  const auto found = remotes_.find(PeerId(message.to));
  if (found == remotes_.end() || found->second.session != message.session ||
      found->second.peer != message.from || found->second.serial != message.serial) {
    return;
  }
  if (message.kind == InstanceKind::GuestGone) {
    remotes_.erase(found);
    return service_.OnDisconnect(PeerId(message.to), now_);
  }
  const std::optional<MatchMessage> decoded = Decode(message.bytes);
  if (!decoded || !FromPlayer(decoded->kind)) return;
  service_.OnReceive(PeerId(message.to), reinterpret_cast<const uint8_t*>(message.bytes.data()),
                     message.bytes.size(), now_);
}

void Cluster::SendRemote(PeerId remote, const std::vector<uint8_t>& bytes) {
  const auto found = remotes_.find(remote);
  if (found == remotes_.end()) return;
  const Other& other = found->second;
  Publish(other.session, Between(InstanceKind::ToGuest, session_, other.peer, other.serial, remote,
                                 std::string(bytes.begin(), bytes.end())));
}

void Cluster::Add(const Ticket& ticket, bool front) {
  if (!Sharing()) return;
  // The stored copy carries the session and instance, since Withdraw later hands this same ticket
  // to the queue.
  Ticket mine = ticket;
  mine.session = session_;
  mine.instance = instance_;
  tickets_[mine.peer] = mine;
  queue_.Add(mine, front, now_);
}

void Cluster::Withdraw(PeerId peer, uint64_t serial) {
  const auto found = tickets_.find(peer);
  // A late withdrawal of an older spell has another serial and leaves the newer ticket waiting.
  if (found == tickets_.end() || found->second.serial != serial) return;
  if (Sharing()) queue_.Withdraw(found->second, now_);
  tickets_.erase(found);
}

void Cluster::Strike(const std::string& address) {
  if (Sharing()) queue_.Strike(address, now_);
}

void Cluster::Forward(PeerId peer, const MatchMessage& message) {
  const auto found = relays_.find(peer);
  if (found == relays_.end()) return;
  const std::vector<uint8_t> bytes = EncodeMatchMessage(message);
  Publish(found->second.session,
          Between(InstanceKind::ToHost, session_, found->second.peer, found->second.serial, peer,
                  std::string(bytes.begin(), bytes.end())));
}

void Cluster::Left(PeerId peer) {
  const auto found = relays_.find(peer);
  if (found == relays_.end()) return;
  Publish(found->second.session, Between(InstanceKind::GuestGone, session_, found->second.peer,
                                         found->second.serial, peer));
  relays_.erase(found);
}

void Cluster::Publish(uint64_t session, const InstanceMessage& message) {
  // Redis hands a PUBLISH only to current subscribers, and no reply handler is set, so a lost
  // message goes unnoticed here; the pending deadline and the presence check cover an instance
  // that falls silent.
  link_.Command({"PUBLISH", Presence::Channel(session), EncodeInstanceMessage(message)}, nullptr,
                now_);
}

void Cluster::Log(const std::string& line) {
  service_.Logger().Write(MatchLog::Kind::Summary, 0, "", line, now_);
}

}  // namespace tev::match
