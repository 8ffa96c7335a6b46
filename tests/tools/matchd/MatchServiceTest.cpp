/*
 * Drives the match service directly, without a network: peers are plain numbers, bytes go in
 * through OnReceive, and what the service sends is decoded and recorded in sent_. Time is now_,
 * which moves only through Later, so deadlines and rate limits can be checked exactly. The helpers
 * build on each other: Join connects a peer and sends its join, and StartMatch joins two peers and
 * answers the map request. Taken removes what it returns, so an empty sent_ afterwards means that
 * nothing else went out.
 */
#include "matchd/MatchService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matchd/MatchNames.h"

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
  // The service runs with its default settings, so the limits the tests rely on (about 5 seconds
  // to choose a map, a burst of 40 messages, then 20 a second) are those defaults.
  MatchServiceTest()
      : service_(
            MatchService::Settings{},
            [this](PeerId peer, const std::vector<uint8_t>& bytes) {
              // Decoding here makes every test check the service's output as well. The assert
              // leaves only this callback: a malformed message fails the test but is not recorded.
              auto message = tev::match::DecodeMatchMessage(bytes.data(), bytes.size(), nullptr);
              ASSERT_TRUE(message.has_value()) << "the service sent a malformed message";
              sent_.push_back({peer, *message});
            },
            [this](const std::string& line) { log_.push_back(line); }) {}

  void Connect(PeerId peer) { service_.OnConnect(peer, "127.0.0.1:" + std::to_string(peer), now_); }
  // Takes raw bytes so that tests can pass in messages the encoder would not produce.
  void Receive(PeerId peer, const std::vector<uint8_t>& bytes) {
    service_.OnReceive(peer, bytes.data(), bytes.size(), now_);
  }
  void Send(PeerId peer, const MatchMessage& message) {
    Receive(peer, EncodeMatchMessage(message));
  }
  void Join(PeerId peer, const std::string& flag, const std::string& name) {
    Connect(peer);
    Send(peer, MakeTextMessage(MatchKind::Join, flag, name));
  }
  // Two players matched on `map`, the first one chose it; what was sent is forgotten.
  void StartMatch(PeerId a, PeerId b, int map) {
    // Nobody may be waiting when this is called. Otherwise `a` would be paired with that peer, its
    // map choice would not count, and the check for two starts would fail.
    Join(a, "kr", "A" + std::to_string(a));
    Join(b, "jp", "B" + std::to_string(b));
    Send(a, MakeMessage(MatchKind::MapChoice, map));
    ASSERT_EQ(Taken(MatchKind::Start).size(), 2u);
    sent_.clear();
  }
  // The messages of `kind` sent so far, removed from the record.
  std::vector<Sent> Taken(MatchKind kind) {
    std::vector<Sent> found, rest;
    // Both halves keep their sending order, which tests rely on when they index the result.
    for (const Sent& s : sent_) (s.message.kind == kind ? found : rest).push_back(s);
    sent_ = rest;
    return found;
  }
  void Later(double seconds) {
    // The clock has to move before the tick, since the tick is what acts on a deadline that has
    // passed.
    now_ += seconds;
    service_.Tick(now_);
  }

  MatchService service_;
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
  // "xx" has the shape of a country code but is not a known one, and '|' is not allowed in a name.
  // In the next join the flag has a stray newline and the name is 25 characters long, one over the
  // limit.
  Join(1, "xx", "a|b|c|d");
  Join(2, "kr\n", std::string(25, 'z'));
  for (const Sent& s : Taken(MatchKind::Paired)) {
    EXPECT_EQ(s.message.flag, "none");
    EXPECT_TRUE(tev::match::IsShowableName(s.message.name)) << s.message.name;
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
  // Player 2 is told that its opponent left but does not go back into the queue by itself. That is
  // why 4 is paired with 5 below and not with 2.
  service_.OnDisconnect(3, now_);  // paired with 2, then gone
  Join(4, "kr", "D");
  Join(5, "kr", "E");
  std::vector<PeerId> paired;
  for (const Sent& s : Taken(MatchKind::Paired)) paired.push_back(s.peer);
  // Player 1 left before anyone else joined, so it must be missing here. The comparison also fixes
  // the order in which the notices go out.
  EXPECT_EQ(paired, (std::vector<PeerId>{2, 3, 4, 5}));
  EXPECT_EQ(Taken(MatchKind::OpponentLeft).size(), 1u);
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

}  // namespace
