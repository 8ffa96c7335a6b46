#include "matchd/MatchServer.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/MatchTestClient.h"

namespace {

using tev::match::MakeMessage;
using tev::match::MakeTextMessage;
using tev::match::MatchKind;
using tev::match::MatchServer;

// The service on a loopback port the system picks, stepped on the test's thread together with
// its clients.
class MatchServerTest : public testing::Test {
 protected:
  void SetUp() override { Open(MatchServer::Settings()); }

  void Open(MatchServer::Settings settings) {
    clients_.clear();
    server_.reset();
    settings.port = 0;
    std::string error;
    server_ = MatchServer::Open(
        settings, [this](const std::string& line) { log_.push_back(line); }, &error);
    ASSERT_NE(server_, nullptr) << error;
  }

  MatchTestClient& AddClient(uint32_t version = tev::match::kProtocolVersion,
                             const char* from = "127.0.0.1") {
    clients_.push_back(std::make_unique<MatchTestClient>(server_->Port(), version, from));
    return *clients_.back();
  }
  MatchTestClient& AddClientFrom(const char* from) {
    return AddClient(tev::match::kProtocolVersion, from);
  }

  // Two honest players of 127.0.0.1 connect and ask; true when both started a match in time.
  // `alongside` runs at every step, say an attacker's.
  bool HonestPairPlays(
      std::chrono::milliseconds limit, const std::function<void()>& alongside = [] {}) {
    MatchTestClient& a = AddClient();
    MatchTestClient& b = AddClient();
    bool asked = false;
    return PumpUntil(
        [&] {
          alongside();
          if (!asked && a.IsConnected() && b.IsConnected()) {
            a.Send(MakeTextMessage(MatchKind::Join, "kr", "Mina"));
            b.Send(MakeTextMessage(MatchKind::Join, "jp", "Ken"));
            asked = true;
          }
          for (MatchTestClient* side : {&a, &b}) {
            if (side->Received(MatchKind::MapRequest).size() == 1 &&
                side->Received(MatchKind::Start).empty()) {
              side->Send(MakeMessage(MatchKind::MapChoice, 40));
            }
          }
          return !a.Received(MatchKind::Start).empty() && !b.Received(MatchKind::Start).empty();
        },
        limit);
  }

  // Steps the server and every client until `done` holds; false when time is up.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // `done` is looked at only after a full round of server and clients, so a condition that
    // already holds still costs one step.
    while (std::chrono::steady_clock::now() < deadline) {
      server_->ServeOnce(1);
      for (auto& client : clients_) client->Service();
      if (done()) return true;
    }
    return false;
  }

  // Two connected clients in a started match on map 40.
  std::pair<MatchTestClient*, MatchTestClient*> StartedPair() {
    MatchTestClient& a = AddClient();
    MatchTestClient& b = AddClient();
    EXPECT_TRUE(PumpUntil([&] { return a.IsConnected() && b.IsConnected(); }));
    a.Send(MakeTextMessage(MatchKind::Join, "kr", "Mina"));
    // Waiting until `a` is in the queue makes it the first of the pair, the one asked for the map.
    // With both joins under way at once, `b` could arrive first and the wait for the map request
    // to `a` would time out.
    EXPECT_TRUE(PumpUntil([&] { return server_->Service().WaitingCount() == 1; }));
    b.Send(MakeTextMessage(MatchKind::Join, "jp", "Ken"));
    EXPECT_TRUE(PumpUntil([&] { return !a.Received(MatchKind::MapRequest).empty(); }));
    a.Send(MakeMessage(MatchKind::MapChoice, 40));
    EXPECT_TRUE(PumpUntil([&] { return !b.Received(MatchKind::Start).empty(); }));
    return {&a, &b};
  }

  std::unique_ptr<MatchServer> server_;
  std::vector<std::unique_ptr<MatchTestClient>> clients_;
  std::vector<std::string> log_;
};

TEST_F(MatchServerTest, TwoClientsMatchRaceAndOneLeaves) {
  auto [a, b] = StartedPair();
  ASSERT_EQ(b->Received(MatchKind::Paired).size(), 1u);
  EXPECT_EQ(b->Received(MatchKind::Paired)[0].flag, "kr");
  EXPECT_EQ(b->Received(MatchKind::Paired)[0].name, "Mina");
  EXPECT_EQ(a->Received(MatchKind::Paired)[0].name, "Ken");
  EXPECT_EQ(a->Received(MatchKind::Start)[0].number, 40);
  EXPECT_EQ(b->Received(MatchKind::Start)[0].number, 40);
  // `b` joined second, so the question about the map went to `a` alone.
  EXPECT_TRUE(b->Received(MatchKind::MapRequest).empty());

  for (int count = 1; count <= 3; ++count) b->Send(MakeMessage(MatchKind::Count, count));
  ASSERT_TRUE(PumpUntil([&] { return a->Received(MatchKind::Count).size() == 3; }));
  EXPECT_EQ(a->Received(MatchKind::Count)[2].number, 3) << "in order";

  b->Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return !a->Received(MatchKind::OpponentLeft).empty(); }));
  EXPECT_EQ(server_->Service().MatchCount(), 0u);
  EXPECT_EQ(a->MalformedCount(), 0);
}

TEST_F(MatchServerTest, BadTrafficIsDroppedAndOtherPairsAreStillServed) {
  auto [a, b] = StartedPair();
  auto [attacker, victim] = StartedPair();
  // {'G', 40} is a well-formed start, but a start goes from server to client, so it is refused by
  // its direction. Read as a join, the 1000 'J' bytes (value 74) give two texts of 74 bytes and
  // leave 849 bytes over.
  const std::vector<std::vector<uint8_t>> bad = {
      {'C', 0, 1}, {'?'}, {'M', 0}, {'M', 200}, {'G', 40}, std::vector<uint8_t>(1000, 'J'),
  };
  for (const auto& bytes : bad) attacker->SendBytes(bytes);
  // These counts are well-formed, so only the rate limit can stop them.
  for (int i = 0; i < 5000; ++i) attacker->SendBytes({'C', 0, 0, 0, 1});
  // Larger than any message: ENet refuses to put it together (and the attacker's channel
  // stalls behind it, which harms nobody else).
  attacker->SendBytes(std::vector<uint8_t>(64 * 1024, 'C'));
  a->Send(MakeMessage(MatchKind::Count, 2));

  ASSERT_TRUE(PumpUntil([&] { return !b->Received(MatchKind::Count).empty(); }));
  EXPECT_EQ(b->Received(MatchKind::Count)[0].number, 2);
  // The bound leaves 1000 of the 5000 counts as slack for the burst and for what the limit lets
  // through while the test pumps in real time.
  ASSERT_TRUE(PumpUntil([&] { return server_->Service().DroppedCount() >= 4000; }))
      << server_->Service().DroppedCount();
  // The flood reached the victim only up to the rate limit, and as well-formed messages.
  PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  // The pump before this runs its full 300 ms, giving late relays time to arrive. With a burst of
  // 40 and 20 a second after it, 200 messages would take 8 seconds of pumping.
  EXPECT_LE(victim->Received(MatchKind::Count).size(), 200u);
  EXPECT_EQ(victim->MalformedCount(), 0);
  bool logged = false;
  for (const std::string& line : log_) logged = logged || line.find("dropped") != std::string::npos;
  EXPECT_TRUE(logged);

  // The service still pairs newcomers.
  MatchTestClient& c = AddClient();
  MatchTestClient& d = AddClient();
  ASSERT_TRUE(PumpUntil([&] { return c.IsConnected() && d.IsConnected(); }));
  c.Send(MakeTextMessage(MatchKind::Join, "de", "C"));
  d.Send(MakeTextMessage(MatchKind::Join, "fr", "D"));
  EXPECT_TRUE(PumpUntil([&] { return c.Received(MatchKind::Paired).size() == 1; }));
}

TEST_F(MatchServerTest, AClientOfAnotherProtocolIsTurnedAway) {
  MatchTestClient& stranger = AddClient(tev::match::kProtocolVersion + 1);
  ASSERT_TRUE(PumpUntil([&] { return stranger.WasDropped(); }));
  // The refused client must not stay behind as a player who could be paired.
  EXPECT_EQ(server_->Service().PlayerCount(), 0u);
}

// One host opening connection after connection gets a few; the rest of the slots stay free
// for everyone else, who still connects and plays.
TEST_F(MatchServerTest, OneHostHoldsOnlyAFewConnections) {
  MatchServer::Settings settings;
  settings.maxPlayers = 32;
  settings.maxPerAddress = 3;
  Open(settings);
  ENetAddress local{};
  enet_address_set_host_ip(&local, "127.0.0.2");
  ENetHost* hoarder = enet_host_create(&local, 64, 1, 0, 0);
  ASSERT_NE(hoarder, nullptr);
  ENetAddress service{};
  enet_address_set_host_ip(&service, "127.0.0.1");
  service.port = server_->Port();
  for (int i = 0; i < 64; ++i)
    enet_host_connect(hoarder, &service, 1, tev::match::kProtocolVersion);
  int held = 0;
  PumpUntil(
      [&] {
        ENetEvent event;
        while (enet_host_service(hoarder, &event, 0) > 0) {
          if (event.type == ENET_EVENT_TYPE_CONNECT) ++held;
        }
        return false;
      },
      std::chrono::milliseconds(1500));
  EXPECT_EQ(held, 3);
  EXPECT_EQ(server_->Service().PlayerCount(), 3u);
  EXPECT_TRUE(HonestPairPlays(std::chrono::seconds(20)));
  enet_host_destroy(hoarder);
}

TEST_F(MatchServerTest, AConnectionThatAsksForNothingIsLetGo) {
  MatchServer::Settings settings;
  settings.service.idleSeconds = 0.5;
  Open(settings);
  MatchTestClient& idle = AddClient();
  ASSERT_TRUE(PumpUntil([&] { return idle.IsConnected(); }));
  ASSERT_TRUE(PumpUntil([&] { return idle.WasDropped(); }));
  EXPECT_EQ(server_->Service().PlayerCount(), 0u);
}

// A sniper of another host joins, leaves the moment it is paired and joins again on a fresh
// connection, over and over, while an honest pair asks for a match.
TEST_F(MatchServerTest, ASniperCannotKeepAnHonestPairFromPlaying) {
  std::unique_ptr<MatchTestClient> sniper;
  int snipes = 0;
  const auto snipe = [&] {
    if (sniper == nullptr) {
      sniper = std::make_unique<MatchTestClient>(server_->Port(), tev::match::kProtocolVersion,
                                                 "127.0.0.3");
    }
    sniper->Service();
    if (sniper->IsConnected() && !sniper->Received(MatchKind::Paired).empty()) {
      sniper->Disconnect();
      sniper->Service();
      sniper.reset();
      ++snipes;
    } else if (sniper->IsConnected() && sniper->Received(MatchKind::Paired).empty() &&
               server_->Service().WaitingCount() == 0) {
      sniper->Send(MakeTextMessage(MatchKind::Join, "kr", "Sniper"));
    }
  };
  // The sniper is first in the queue.
  ASSERT_TRUE(PumpUntil([&] {
    snipe();
    return server_->Service().WaitingCount() == 1;
  }));
  const bool played = HonestPairPlays(std::chrono::seconds(20), snipe);
  EXPECT_TRUE(played) << snipes << " snipes";
  EXPECT_GE(snipes, 1) << "the sniper got at it";
}

}  // namespace
