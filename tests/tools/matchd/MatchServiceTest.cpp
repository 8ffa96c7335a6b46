#include "matchd/MatchService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "match/PlayerName.h"

namespace {

using tev::match::EncodeMatchMessage;
using tev::match::MakeMessage;
using tev::match::MakeTextMessage;
using tev::match::MatchKind;
using tev::match::MatchMessage;
using tev::match::MatchService;
using tev::match::PeerId;

// One outgoing message with the peer it was addressed to; sent_ keeps them in sending order.
struct Sent {
  PeerId peer;
  MatchMessage message;
};

// The service with its sends and log lines recorded and a clock the test moves.
class MatchServiceTest : public testing::Test {
 protected:
  MatchServiceTest()
      : service_(
            MatchService::Settings{},
            [this](PeerId peer, const std::vector<uint8_t>& bytes) {
              auto message = tev::match::DecodeMatchMessage(bytes.data(), bytes.size(), nullptr);
              ASSERT_TRUE(message.has_value()) << "the service sent a malformed message";
              sent_.push_back({peer, *message});
            },
            [this](const std::string& line) { log_.push_back(line); },
            [this](PeerId peer) { released_.push_back(peer); }) {}

  // Each peer from a host of its own unless the test gives one.
  void Connect(PeerId peer, const std::string& address = "") {
    service_.OnConnect(peer, address.empty() ? "10.0.0." + std::to_string(peer) : address, now_);
  }
  void Receive(PeerId peer, const std::vector<uint8_t>& bytes) {
    service_.OnReceive(peer, bytes.data(), bytes.size(), now_);
  }
  void Send(PeerId peer, const MatchMessage& message) {
    Receive(peer, EncodeMatchMessage(message));
  }
  void Join(PeerId peer, const std::string& flag, const std::string& name,
            const std::string& address = "") {
    Connect(peer, address);
    Send(peer, MakeTextMessage(MatchKind::Join, flag, name));
  }
  // The peers of the pairings sent so far, two by two, removed from the record.
  std::vector<PeerId> PairedPeers() {
    std::vector<PeerId> peers;
    for (const Sent& s : Taken(MatchKind::Paired)) peers.push_back(s.peer);
    return peers;
  }
  // Two players matched on `map`, the first one chose it; what was sent is forgotten.
  void StartMatch(PeerId a, PeerId b, int map) {
    Join(a, "kr", "A" + std::to_string(a));
    Join(b, "jp", "B" + std::to_string(b));
    Send(a, MakeMessage(MatchKind::MapChoice, map));
    ASSERT_EQ(Taken(MatchKind::Start).size(), 2u);
    sent_.clear();
  }
  // The messages of `kind` sent so far, removed from the record.
  std::vector<Sent> Taken(MatchKind kind) {
    std::vector<Sent> found, rest;
    for (const Sent& s : sent_) (s.message.kind == kind ? found : rest).push_back(s);
    sent_ = rest;
    return found;
  }
  void Later(double seconds) {
    now_ += seconds;
    service_.Tick(now_);
  }

  MatchService service_;
  std::vector<PeerId> released_;
  std::vector<Sent> sent_;
  std::vector<std::string> log_;
  double now_ = 100.0;
};

TEST_F(MatchServiceTest, PlayersArePairedInTheOrderTheyAskAndTheFirstChoosesTheMap) {
  Join(1, "kr", "Mina");
  Join(2, "jp", "Ken");
  Join(3, "de", "Udo");
  // Players 1 and 2 are paired as soon as the second join arrives; player 3 is left in the queue.
  EXPECT_EQ(service_.MatchCount(), 1u);
  EXPECT_EQ(service_.WaitingCount(), 1u);

  const std::vector<Sent> paired = Taken(MatchKind::Paired);
  ASSERT_EQ(paired.size(), 2u);
  for (const Sent& s : paired) {
    const bool first = s.peer == 1;
    EXPECT_EQ(s.message.flag, first ? "jp" : "kr") << "each side gets the other's flag";
    EXPECT_EQ(s.message.name, first ? "Ken" : "Mina");
  }
  const std::vector<Sent> requests = Taken(MatchKind::MapRequest);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].peer, 1u);

  Send(2, MakeMessage(MatchKind::MapChoice, 40));  // not asked
  EXPECT_TRUE(Taken(MatchKind::Start).empty());
  Send(1, MakeMessage(MatchKind::MapChoice, 40));
  const std::vector<Sent> starts = Taken(MatchKind::Start);
  ASSERT_EQ(starts.size(), 2u);
  for (const Sent& s : starts) EXPECT_EQ(s.message.number, 40);

  Join(4, "fr", "Léa");  // pairs with the one left waiting
  EXPECT_EQ(service_.MatchCount(), 2u);
  EXPECT_EQ(service_.WaitingCount(), 0u);
  ASSERT_EQ(Taken(MatchKind::MapRequest).size(), 1u);
}

TEST_F(MatchServiceTest, BadFlagsAndNamesReachTheOpponentReplaced) {
  Join(1, "xx", "a|b|c|d");
  Join(2, "kr\n", std::string(25, 'z'));
  for (const Sent& s : Taken(MatchKind::Paired)) {
    EXPECT_EQ(s.message.flag, "none");
    EXPECT_TRUE(tev::names::IsReadableName(s.message.name)) << s.message.name;
    EXPECT_NE(s.message.name, "a|b|c|d");
  }
}

TEST_F(MatchServiceTest, ASideThatDoesNotChooseGetsAMapDrawnForBoth) {
  Join(1, "kr", "A");
  Join(2, "jp", "B");
  // The deadline lies between the two steps: 4.9 seconds is still in time, 5.1 is too late.
  Later(4.9);
  EXPECT_TRUE(Taken(MatchKind::Start).empty());
  Later(0.2);
  const std::vector<Sent> starts = Taken(MatchKind::Start);
  ASSERT_EQ(starts.size(), 2u);
  // The map is drawn once for the match, not once per player, and lies in the range 25 to 85 that
  // the wire format accepts.
  EXPECT_EQ(starts[0].message.number, starts[1].message.number);
  EXPECT_GE(starts[0].message.number, 25);
  EXPECT_LE(starts[0].message.number, 85);
  // The late answer no longer counts.
  Send(1, MakeMessage(MatchKind::MapChoice, 40));
  EXPECT_TRUE(Taken(MatchKind::Start).empty());
}

TEST_F(MatchServiceTest, CountsAndRematchRequestsGoToTheOpponentOnly) {
  StartMatch(1, 2, 40);
  StartMatch(3, 4, 50);
  Send(1, MakeMessage(MatchKind::Count, 3));
  Send(4, MakeMessage(MatchKind::Rematch));
  const std::vector<Sent> counts = Taken(MatchKind::Count);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].peer, 2u);
  EXPECT_EQ(counts[0].message.number, 3);
  const std::vector<Sent> rematches = Taken(MatchKind::Rematch);
  ASSERT_EQ(rematches.size(), 1u);
  EXPECT_EQ(rematches[0].peer, 3u);
  // Both Taken calls have removed their messages, so anything left would be an echo to the sender
  // or a leak into the other match.
  EXPECT_TRUE(sent_.empty());
}

TEST_F(MatchServiceTest, ARematchStartsOnceWhenBothAskedOnAFreshlyChosenMap) {
  StartMatch(1, 2, 40);
  Send(2, MakeMessage(MatchKind::Rematch));
  Send(2, MakeMessage(MatchKind::StartRematch));  // the other has not asked yet
  EXPECT_TRUE(Taken(MatchKind::MapRequest).empty());
  Send(1, MakeMessage(MatchKind::Rematch));
  // The second request completes the pair on its sender's side and, once relayed, on the
  // first asker's side too: both send the start.
  log_.clear();
  // The first start opens the new match and asks for a map. The one after it finds the match
  // already restarted and must neither ask again nor count as a fault.
  Send(1, MakeMessage(MatchKind::StartRematch));
  Send(2, MakeMessage(MatchKind::StartRematch));
  // The streamed text is evaluated only when the check fails, so log_[0] is not read while the log
  // is empty.
  EXPECT_TRUE(log_.empty()) << "the second start is no fault: " << log_[0];
  const std::vector<Sent> requests = Taken(MatchKind::MapRequest);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].peer, 1u);
  Send(1, MakeMessage(MatchKind::MapChoice, 77));
  const std::vector<Sent> starts = Taken(MatchKind::Start);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].message.number, 77);

  // The new match needs two new requests.
  Send(1, MakeMessage(MatchKind::Rematch));
  // The requests of the last round are used up, so one side asking again is not enough.
  Send(1, MakeMessage(MatchKind::StartRematch));
  EXPECT_TRUE(Taken(MatchKind::MapRequest).empty());
}

TEST_F(MatchServiceTest, TheRemainingSideIsToldWhenTheOtherLeavesOrDrops) {
  StartMatch(1, 2, 40);
  StartMatch(3, 4, 50);
  // One side leaves by message and the other loses its connection; both must look the same to the
  // opponent.
  Send(1, MakeMessage(MatchKind::Leave));
  service_.OnDisconnect(4, now_);
  const std::vector<Sent> left = Taken(MatchKind::OpponentLeft);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].peer, 2u);
  EXPECT_EQ(left[1].peer, 3u);
  EXPECT_EQ(service_.MatchCount(), 0u);
  // Alone again: counts go nowhere, and a new request pairs them afresh.
  Send(2, MakeMessage(MatchKind::Count, 1));
  EXPECT_TRUE(sent_.empty());
  // A player whose opponent has left can join again on the same connection.
  Send(2, MakeTextMessage(MatchKind::Join, "kr", "B"));
  Send(3, MakeTextMessage(MatchKind::Join, "kr", "C"));
  EXPECT_EQ(service_.MatchCount(), 1u);
}

TEST_F(MatchServiceTest, APlayerThatStopsWaitingIsNotPaired) {
  Join(1, "kr", "A");
  Send(1, MakeMessage(MatchKind::Leave));
  Join(2, "kr", "B");
  Join(3, "kr", "C");
  Join(4, "kr", "D");
  EXPECT_EQ(PairedPeers(), (std::vector<PeerId>{2, 3}));
  EXPECT_EQ(service_.WaitingCount(), 1u);
}

TEST_F(MatchServiceTest, BadMessagesAreDroppedWithALogLineAndChangeNothing) {
  StartMatch(1, 2, 40);
  // Some of these cannot be decoded. Others, such as {'G', 40}, are well-formed but not for a
  // client to send. Both sorts must be dropped and counted alike.
  const std::vector<std::vector<uint8_t>> bad = {
      {}, {'C', 0, 1}, {'Z'}, {'M', 0}, {'M', 200}, {'P', 0, 0}, {'G', 40}, {'X'}, {'Q'},
  };
  for (const auto& bytes : bad) {
    log_.clear();
    // Log lines are limited to one a second, so without this gap later drops would add no line and
    // the check below would fail.
    Later(2.0);  // past the log's quiet time
    Receive(1, bytes);
    EXPECT_EQ(log_.size(), 1u) << "one line per dropped message";
  }
  // The nine steps also moved the clock by 18 seconds, far past the time to choose a map. A match
  // that has started must not draw another one.
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(service_.DroppedCount(), bad.size());
  Send(1, MakeMessage(MatchKind::Count, 2));
  EXPECT_EQ(Taken(MatchKind::Count).size(), 1u) << "the sender is still served";
}

TEST_F(MatchServiceTest, AFloodIsCutToTheRateAndLoggedOnceASecond) {
  StartMatch(1, 2, 40);
  StartMatch(3, 4, 50);
  // Ten seconds at 20 a second would give 200 messages, but the allowance is capped at the burst
  // of 40.
  Later(10.0);  // the burst refilled after the set-up
  log_.clear();
  // The clock stands still during the loop, so nothing is refilled: 40 of the 1000 pass and 960
  // are dropped, with a single log line for all of them.
  for (int i = 0; i < 1000; ++i) Send(1, MakeMessage(MatchKind::Count, i % 7));
  const size_t relayed = Taken(MatchKind::Count).size();
  EXPECT_EQ(relayed, 40u) << "the burst passes, the rest is dropped";
  EXPECT_EQ(log_.size(), 1u);
  Send(3, MakeMessage(MatchKind::Count, 1));
  EXPECT_EQ(Taken(MatchKind::Count).size(), 1u) << "other players are not slowed";
  // The burst was used up, so one second gives back exactly 20 of the 100 messages sent next. It
  // also ends the log's quiet time, which allows the second line.
  Later(1.0);
  for (int i = 0; i < 100; ++i) Send(1, MakeMessage(MatchKind::Count, 1));
  EXPECT_EQ(Taken(MatchKind::Count).size(), 20u) << "20 a second after the burst";
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_NE(log_[1].find("dropped"), std::string::npos) << log_[1];
}

// However the other side goes before the map is chosen, the one left behind has lost only
// its place, and gets it back ahead of everyone who came later.
TEST_F(MatchServiceTest, APlayerAbandonedBeforeTheStartGoesBackToTheFrontOfTheQueue) {
  const std::vector<std::pair<const char*, std::function<void(PeerId)>>> leaves = {
      {"leave", [this](PeerId p) { Send(p, MakeMessage(MatchKind::Leave)); }},
      {"drop", [this](PeerId p) { service_.OnDisconnect(p, now_); }},
      {"join again", [this](PeerId p) { Send(p, MakeTextMessage(MatchKind::Join, "kr", "S")); }},
  };
  PeerId next = 1;
  for (const auto& [how, leave] : leaves) {
    const PeerId honest = next++, sniper = next++, later = next++, last = next++;
    Join(honest, "kr", "Honest");
    Join(sniper, "jp", "Sniper");
    sent_.clear();
    leave(sniper);
    const std::vector<Sent> told = Taken(MatchKind::OpponentLeft);
    ASSERT_EQ(told.size(), 1u) << how;
    EXPECT_EQ(told[0].peer, honest) << how;
    Join(later, "de", "Later");
    Join(last, "fr", "Last");
    const std::vector<PeerId> paired = PairedPeers();
    ASSERT_GE(paired.size(), 2u) << how;
    EXPECT_EQ(paired[0], honest) << how << ": the abandoned player is paired first";
    EXPECT_EQ(paired[1], strcmp(how, "join again") == 0 ? sniper : later) << how;
    // Clear the table for the next case.
    for (PeerId p : {honest, sniper, later, last}) service_.OnDisconnect(p, now_);
    Later(1000.0);
    sent_.clear();
  }
}

TEST_F(MatchServiceTest, AMatchThatStartedIsNotResumedWhenTheOpponentLeaves) {
  StartMatch(1, 2, 40);
  Send(2, MakeMessage(MatchKind::Leave));
  EXPECT_EQ(Taken(MatchKind::OpponentLeft).size(), 1u);
  Join(3, "de", "C");
  EXPECT_TRUE(PairedPeers().empty()) << "the player who raced must ask again";
}

// One address that keeps walking out of its pairings, before the start or right after it:
// its peers wait longer each time, fresh peers included, while honest players pair at once
// and another address is not slowed.
TEST_F(MatchServiceTest, AnAddressThatLeavesPairingsAgainAndAgainCoolsDown) {
  const std::string sniperHost = "10.9.9.9";
  PeerId sniper = 100, honest = 0;
  for (const bool afterStart : {false, true}) {
    Join(++honest, "kr", "Honest");
    std::vector<double> waits;
    for (int round = 0; round < 4; ++round) {
      // A fresh connection each round, as a reconnecting sniper would have.
      const double asked = now_;
      Join(++sniper, "jp", "Sniper", sniperHost);
      while (PairedPeers().empty() && now_ - asked < 100.0) Later(0.25);
      waits.push_back(now_ - asked);
      if (afterStart) {
        Send(honest, MakeMessage(MatchKind::MapChoice, 40));
        Later(1.0);
      }
      service_.OnDisconnect(sniper, now_);
      // After a start the honest player asks again, as the game lets it.
      if (afterStart) Send(honest, MakeTextMessage(MatchKind::Join, "kr", "Honest"));
    }
    EXPECT_EQ(waits[0], 0.0) << afterStart;
    EXPECT_EQ(waits[1], 0.0) << afterStart << ": one leave is a change of mind";
    EXPECT_NEAR(waits[2], 2.0, 0.3) << afterStart;
    EXPECT_NEAR(waits[3], 4.0, 0.3) << afterStart;

    // While the sniper's address cools, an honest newcomer gets the waiting player at once.
    Join(++sniper, "jp", "Sniper", sniperHost);
    Join(++honest, "de", "Other");
    EXPECT_EQ(PairedPeers(), (std::vector<PeerId>{honest - 1, honest})) << afterStart;
    EXPECT_EQ(service_.WaitingCount(), 1u) << "the sniper still waits its turn";

    // A quiet address is forgiven.
    service_.OnDisconnect(sniper, now_);
    Later(1000.0);
    Join(++honest, "kr", "C");
    Join(++sniper, "jp", "Sniper", sniperHost);
    EXPECT_EQ(PairedPeers().size(), 2u) << afterStart;
    for (PeerId p = 1; p <= sniper; ++p) service_.OnDisconnect(p, now_);
    Later(1000.0);
    sent_.clear();
  }
}

// Leaving a match that has run a while is no walk-out.
TEST_F(MatchServiceTest, LeavingAMatchAfterItRanAWhileCostsNothing) {
  for (PeerId round = 0; round < 4; ++round) {
    Join(10 + round, "kr", "A", "10.1.1.1");
    Join(20 + round, "jp", "B", "10.2.2.2");
    Send(10 + round, MakeMessage(MatchKind::MapChoice, 40));
    Later(5.0);
    service_.OnDisconnect(10 + round, now_);
  }
  sent_.clear();
  Join(30, "kr", "A", "10.1.1.1");
  Join(31, "jp", "B", "10.2.2.2");
  EXPECT_EQ(PairedPeers().size(), 2u) << "paired at once";
}

TEST_F(MatchServiceTest, AConnectionThatAsksForNoMatchIsLetGo) {
  StartMatch(3, 4, 40);    // races all along
  Connect(1);              // never asks
  Join(2, "kr", "Waits");  // waits alone all along
  Join(5, "de", "Leaves");
  Send(5, MakeMessage(MatchKind::Leave));  // stops waiting at once
  Later(20.0);
  EXPECT_TRUE(released_.empty());
  Later(10.5);
  EXPECT_EQ(released_, (std::vector<PeerId>{1, 5}));
  EXPECT_EQ(service_.PlayerCount(), 3u);
  // A released peer is forgotten: what still comes from it does nothing.
  Send(1, MakeTextMessage(MatchKind::Join, "kr", "Late"));
  EXPECT_EQ(service_.WaitingCount(), 1u);

  // After a match, the time runs again from its end.
  Send(3, MakeMessage(MatchKind::Leave));
  Later(29.0);
  EXPECT_EQ(released_.size(), 2u);
  Later(2.0);
  EXPECT_EQ(released_, (std::vector<PeerId>{1, 5, 4, 3}));
}

// Every message that does nothing is counted; once a minute one line says how many of each.
TEST_F(MatchServiceTest, IgnoredMessagesAreCountedAndSummarisedOnceAMinute) {
  using tev::match::Ignored;
  StartMatch(1, 2, 40);
  Send(1, MakeMessage(MatchKind::Rematch));
  Send(2, MakeMessage(MatchKind::Rematch));
  Send(1, MakeMessage(MatchKind::StartRematch));
  Send(2, MakeMessage(MatchKind::StartRematch));         // second start
  Send(1, MakeTextMessage(MatchKind::Join, "kr", "A"));  // ends the match
  Send(1, MakeTextMessage(MatchKind::Join, "kr", "A"));  // already waiting
  Send(2, MakeMessage(MatchKind::Count, 1));             // late news
  Send(2, MakeMessage(MatchKind::Leave));                // leaves while idle
  Receive(2, {'Z'});                                     // malformed
  const std::vector<std::pair<Ignored, uint64_t>> expected = {
      {Ignored::SecondStart, 1}, {Ignored::RepeatedJoin, 1}, {Ignored::LateNews, 1},
      {Ignored::StrayLeave, 1},  {Ignored::Malformed, 1},    {Ignored::Flood, 0},
      {Ignored::OutOfPlace, 0},
  };
  for (const auto& [reason, count] : expected) {
    EXPECT_EQ(service_.IgnoredCount(reason), count) << tev::match::IgnoredName(reason);
  }
  const auto summaries = [this] {
    std::vector<std::string> found;
    for (const std::string& line : log_) {
      if (line.rfind("ignored ", 0) == 0) found.push_back(line);
    }
    return found;
  };
  Later(59.0);
  EXPECT_TRUE(summaries().empty());
  Later(2.0);
  EXPECT_EQ(summaries(), std::vector<std::string>{
                             "ignored in 61 s: 1 malformed, 1 late news of ended "
                             "matches, 1 second rematch starts, 1 joins while waiting, 1 leaves "
                             "while idle"});
  Later(61.0);
  EXPECT_EQ(summaries().size(), 1u) << "nothing ignored, nothing said";
}

// 200 peers of one address toggling join and leave at the allowed rate for 10 s: the log
// stays small and still tells every pairing it can, and what it held back; the service's
// books stay as small.
TEST_F(MatchServiceTest, ThePeersOfOneAddressTogglingKeepTheLogSmall) {
  constexpr PeerId kPeers = 200;
  for (PeerId p = 1; p <= kPeers; ++p) Connect(p, "10.6.6.6");
  size_t bytes = 0;
  for (int tick = 0; tick < 200; ++tick) {  // 20 toggles a second, each peer
    for (PeerId p = 1; p <= kPeers; ++p) {
      if (tick % 2 == 0) {
        Send(p, MakeTextMessage(MatchKind::Join, "kr", "T" + std::to_string(p)));
      } else {
        Send(p, MakeMessage(MatchKind::Leave));
      }
    }
    Later(0.05);
  }
  for (const std::string& line : log_) bytes += line.size() + 17;  // with the prefix
  EXPECT_LT(bytes, 100u * 1024) << log_.size() << " lines";
  // Nor does the service keep an entry for every message.
  EXPECT_LE(service_.PendingCount(), 3 * kPeers);
  bool summarised = false;
  for (const std::string& line : log_) summarised |= line.rfind("log limit: ", 0) == 0;
  EXPECT_TRUE(summarised);
  sent_.clear();
  log_.clear();
  // An honest pair from elsewhere is paired and its pairing written at once.
  Join(1001, "kr", "A");
  Join(1002, "jp", "B");
  bool paired = false;
  for (const Sent& s : Taken(MatchKind::Paired)) paired |= s.peer == 1001;
  EXPECT_TRUE(paired);
  bool written = false;
  for (const std::string& line : log_) written |= line.find(" and 1002") != std::string::npos;
  EXPECT_TRUE(written);
}

}  // namespace
