// Instances of the match service sharing one queue through a Redis of the test's own, stepped
// on the test's thread with their clients: a match across two instances plays through, the
// queue rules hold across them, and losing Redis ends the matches across instances cleanly,
// lets each instance pair its own players and rejoins when Redis is back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "matchd/MatchServer.h"
#include "state/MetaInfo.h"
#include "tests/support/MatchTestClient.h"
#include "tests/tools/matchd/RedisServer.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using tev::match::MakeMessage;
using tev::match::MakeTextMessage;
using tev::match::MatchKind;
using tev::match::MatchServer;

class ClusterTest : public testing::Test {
 protected:
  void SetUp() override {
    MetaInfo::GetInstance();
    redis_ = &SharedRedis();
  }

  // For a case that stops or reconfigures its Redis, which the others share.
  void UseOwnRedis() {
    std::string error;
    own_ = RedisServer::Start(&error);
    ASSERT_NE(own_, nullptr) << error;
    redis_ = own_.get();
  }

  // An instance of the cluster; its log lines go into logs_[its index].
  MatchServer& AddInstance(const std::string& password = {}) {
    MatchServer::Settings settings;
    settings.redisPassword = password;
    settings.port = 0;
    settings.redisHost = "127.0.0.1";
    settings.redisPort = redis_->Port();
    settings.instance = "i" + std::to_string(servers_.size());
    logs_.emplace_back();
    const size_t index = logs_.size() - 1;
    std::string error;
    servers_.push_back(MatchServer::Open(
        settings, [this, index](const std::string& line) { logs_[index].push_back(line); },
        &error));
    EXPECT_NE(servers_.back(), nullptr) << error;
    return *servers_.back();
  }

  // Instances that have joined the shared queue.
  void AddSharingInstances(int count) {
    for (int i = 0; i < count; ++i) AddInstance();
    ASSERT_TRUE(PumpUntil([&] {
      return std::all_of(servers_.begin(), servers_.end(),
                         [](const auto& server) { return server->ClusterPart()->Sharing(); });
    }));
  }

  // A connected client of instance `index`, from the loopback address `from`.
  MatchTestClient& Connect(size_t index, const char* from = "127.0.0.1") {
    clients_.push_back(std::make_unique<MatchTestClient>(servers_[index]->Port(),
                                                         tev::match::kProtocolVersion, from));
    MatchTestClient& client = *clients_.back();
    EXPECT_TRUE(PumpUntil([&] { return client.IsConnected(); }));
    return client;
  }

  MatchTestClient& Join(size_t index, const std::string& name, const char* from = "127.0.0.1") {
    MatchTestClient& client = Connect(index, from);
    client.Send(MakeTextMessage(MatchKind::Join, "kr", name));
    return client;
  }

  bool PumpUntil(const std::function<bool()>& done, milliseconds limit = seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      for (auto& server : servers_) server->ServeOnce(1);
      for (auto& client : clients_) client->Service();
      if (done()) return true;
    }
    return false;
  }

  // The opponent's name of the client's `n`th pairing, or "" when it has not come.
  static std::string OpponentOf(const MatchTestClient& client, size_t n = 0) {
    const auto paired = client.Received(MatchKind::Paired);
    return paired.size() > n ? paired[n].name : "";
  }

  size_t LinesWith(size_t index, const std::string& text) const {
    return size_t(std::count_if(logs_[index].begin(), logs_[index].end(), [&](const auto& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  // Two clients of instances 0 and 1, matched and started on map 40 (the first one chose it).
  std::pair<MatchTestClient*, MatchTestClient*> StartedAcross() {
    MatchTestClient& a = Join(0, "Mina");
    EXPECT_TRUE(PumpUntil([&] { return redis_->Query({"ZCARD", "tevalon:queue"}) == "1"; }));
    MatchTestClient& b = Join(1, "Ken");
    EXPECT_TRUE(PumpUntil([&] { return !a.Received(MatchKind::MapRequest).empty(); }));
    a.Send(MakeMessage(MatchKind::MapChoice, 40));
    EXPECT_TRUE(PumpUntil([&] { return !b.Received(MatchKind::Start).empty(); }));
    return {&a, &b};
  }

  RedisServer* redis_ = nullptr;
  std::unique_ptr<RedisServer> own_;
  std::vector<std::vector<std::string>> logs_;
  std::vector<std::unique_ptr<MatchServer>> servers_;
  std::vector<std::unique_ptr<MatchTestClient>> clients_;
};

TEST_F(ClusterTest, PlayersOfTwoInstancesRaceRematchAndLeave) {
  AddSharingInstances(2);
  auto [a, b] = StartedAcross();
  EXPECT_EQ(OpponentOf(*a), "Ken");
  EXPECT_EQ(OpponentOf(*b), "Mina");
  EXPECT_EQ(b->Received(MatchKind::Paired)[0].flag, "kr");
  EXPECT_TRUE(b->Received(MatchKind::MapRequest).empty()) << "the older ticket chooses";
  EXPECT_EQ(a->Received(MatchKind::Start)[0].number, 40);
  EXPECT_EQ(b->Received(MatchKind::Start)[0].number, 40);
  EXPECT_EQ(servers_[0]->Service().MatchCount(), 1u);
  EXPECT_EQ(servers_[1]->Service().MatchCount(), 0u) << "the match runs on one instance";

  for (int count = 1; count <= 3; ++count) b->Send(MakeMessage(MatchKind::Count, count));
  a->Send(MakeMessage(MatchKind::Count, 7));
  ASSERT_TRUE(PumpUntil([&] {
    return a->Received(MatchKind::Count).size() == 3 && b->Received(MatchKind::Count).size() == 1;
  }));
  EXPECT_EQ(a->Received(MatchKind::Count)[2].number, 3) << "in order";
  EXPECT_EQ(b->Received(MatchKind::Count)[0].number, 7);

  // The rematch: both ask, the second asker starts it, the first side chooses the map again.
  a->Send(MakeMessage(MatchKind::Rematch));
  ASSERT_TRUE(PumpUntil([&] { return !b->Received(MatchKind::Rematch).empty(); }));
  b->Send(MakeMessage(MatchKind::Rematch));
  b->Send(MakeMessage(MatchKind::StartRematch));
  ASSERT_TRUE(PumpUntil([&] { return a->Received(MatchKind::MapRequest).size() == 2; }));
  a->Send(MakeMessage(MatchKind::MapChoice, 55));
  ASSERT_TRUE(PumpUntil([&] { return b->Received(MatchKind::Start).size() == 2; }));
  EXPECT_EQ(b->Received(MatchKind::Start)[1].number, 55);

  b->Send(MakeMessage(MatchKind::Leave));
  ASSERT_TRUE(PumpUntil([&] { return !a->Received(MatchKind::OpponentLeft).empty(); }));
  EXPECT_TRUE(b->Received(MatchKind::OpponentLeft).empty());
  EXPECT_EQ(servers_[0]->Service().MatchCount(), 0u);
  // Both are free to play again: this time b's ticket is the older one.
  b->Send(MakeTextMessage(MatchKind::Join, "jp", "Ken"));
  ASSERT_TRUE(PumpUntil([&] { return redis_->Query({"ZCARD", "tevalon:queue"}) == "1"; }));
  a->Send(MakeTextMessage(MatchKind::Join, "kr", "Mina"));
  ASSERT_TRUE(PumpUntil([&] { return b->Received(MatchKind::MapRequest).size() == 1; }));
  EXPECT_EQ(a->MalformedCount() + b->MalformedCount(), 0);
}

TEST_F(ClusterTest, TheHostsPlayerLeavingOrDroppingTellsTheOtherInstancesPlayer) {
  AddSharingInstances(2);
  auto [a, b] = StartedAcross();
  a->Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return !b->Received(MatchKind::OpponentLeft).empty(); }));
  // After a started match the relayed player is free again, with no ticket left behind.
  EXPECT_EQ(redis_->Query({"ZCARD", "tevalon:queue"}), "0");
  MatchTestClient& c = Join(0, "Ana");
  ASSERT_TRUE(PumpUntil([&] { return redis_->Query({"ZCARD", "tevalon:queue"}) == "1"; }));
  b->Send(MakeTextMessage(MatchKind::Join, "jp", "Ken"));
  ASSERT_TRUE(PumpUntil([&] { return OpponentOf(c) == "Ken"; }));
}

// A walk-out before the start gives the other player its place back at the front, and the
// walker's address cools down on every instance.
TEST_F(ClusterTest, QueueRulesHoldAcrossInstances) {
  AddSharingInstances(2);
  MatchTestClient& honest = Join(0, "Ana");
  ASSERT_TRUE(PumpUntil([&] { return redis_->Query({"ZCARD", "tevalon:queue"}) == "1"; }));
  for (size_t walk = 0; walk < 2; ++walk) {
    MatchTestClient& sniper = Join(1, "Sly", "127.0.0.5");
    ASSERT_TRUE(PumpUntil([&] { return OpponentOf(honest, walk) == "Sly"; })) << walk;
    sniper.Send(MakeMessage(MatchKind::Leave));
    ASSERT_TRUE(PumpUntil([&] {
      return honest.Received(MatchKind::OpponentLeft).size() == walk + 1 &&
             redis_->Query({"ZCARD", "tevalon:queue"}) == "1";
    })) << walk;
    sniper.Disconnect();
  }
  // The sniper's second walk-out: 2 s before its address may be paired, here or anywhere.
  MatchTestClient& sniper = Join(0, "Sly", "127.0.0.5");
  ASSERT_TRUE(PumpUntil([&] { return redis_->Query({"ZCARD", "tevalon:queue"}) == "2"; }));
  MatchTestClient& late = Join(1, "Bo");
  ASSERT_TRUE(PumpUntil([&] { return !OpponentOf(late).empty(); }));
  EXPECT_EQ(OpponentOf(late), "Ana") << "the player put back at the front goes first";
  EXPECT_EQ(OpponentOf(honest, 2), "Bo");
  MatchTestClient& next = Join(1, "Cy");
  EXPECT_FALSE(PumpUntil([&] { return !OpponentOf(next).empty(); }, milliseconds(1000)))
      << "paired with a cooling address";
  ASSERT_TRUE(PumpUntil([&] { return !OpponentOf(sniper).empty(); }, seconds(4)));
  EXPECT_EQ(OpponentOf(sniper), "Cy");
  ASSERT_TRUE(PumpUntil([&] { return OpponentOf(next) == "Sly"; }));
}

TEST_F(ClusterTest, LosingRedisEndsMatchesAcrossInstancesAndPairsAloneUntilItIsBack) {
  UseOwnRedis();
  AddSharingInstances(2);
  auto [a, b] = StartedAcross();
  MatchTestClient& waiting = Join(1, "Ana");
  ASSERT_TRUE(PumpUntil([&] { return redis_->Query({"ZCARD", "tevalon:queue"}) == "1"; }));

  redis_->Stop();
  ASSERT_TRUE(PumpUntil([&] {
    return !a->Received(MatchKind::OpponentLeft).empty() &&
           !b->Received(MatchKind::OpponentLeft).empty();
  }));
  // The waiting player now waits on its own instance, and is paired there.
  MatchTestClient& local = Join(1, "Bo");
  ASSERT_TRUE(PumpUntil([&] { return OpponentOf(waiting) == "Bo"; }));
  EXPECT_EQ(OpponentOf(local), "Ana");
  // Two seconds of trying again say nothing more.
  PumpUntil([] { return false; }, milliseconds(2000));
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(LinesWith(i, "lost the shared queue"), 1u) << i;
    EXPECT_EQ(LinesWith(i, "cannot reach"), 0u) << i;
  }

  std::string error;
  ASSERT_TRUE(redis_->Restart(&error)) << error;
  ASSERT_TRUE(PumpUntil([&] { return LinesWith(0, "sharing the queue") == 2; }, seconds(5)));
  ASSERT_TRUE(PumpUntil([&] { return LinesWith(1, "sharing the queue") == 2; }, seconds(5)));
  a->Send(MakeTextMessage(MatchKind::Join, "kr", "Mina"));
  ASSERT_TRUE(PumpUntil([&] { return redis_->Query({"ZCARD", "tevalon:queue"}) == "1"; }));
  b->Send(MakeTextMessage(MatchKind::Join, "jp", "Ken"));
  ASSERT_TRUE(PumpUntil([&] { return OpponentOf(*b, 1) == "Mina"; }));
  EXPECT_EQ(OpponentOf(*a, 1), "Ken");
}

// An instance stalled past its presence key's life has been given up by the others: it must
// not carry on as if nothing happened, but end its matches and join again as a new session.
TEST_F(ClusterTest, AnInstanceGivenUpByTheOthersJoinsAfresh) {
  AddSharingInstances(2);
  auto [a, b] = StartedAcross();
  const uint64_t stalled = servers_[1]->ClusterPart()->Session();
  redis_->Query({"DEL", "tevalon:alive:" + std::to_string(stalled)});
  ASSERT_TRUE(PumpUntil([&] {
    return !a->Received(MatchKind::OpponentLeft).empty() &&
           !b->Received(MatchKind::OpponentLeft).empty();
  }));
  ASSERT_TRUE(PumpUntil([&] { return LinesWith(1, "sharing the queue") == 2; }));
  EXPECT_EQ(LinesWith(1, "its presence had run out"), 1u);
  EXPECT_NE(servers_[1]->ClusterPart()->Session(), stalled);
  b->Send(MakeTextMessage(MatchKind::Join, "jp", "Ken"));
  ASSERT_TRUE(PumpUntil([&] { return redis_->Query({"ZCARD", "tevalon:queue"}) == "1"; }));
  a->Send(MakeTextMessage(MatchKind::Join, "kr", "Mina"));
  ASSERT_TRUE(PumpUntil([&] { return OpponentOf(*a, 1) == "Ken"; }));
}

TEST_F(ClusterTest, AnInstanceWithoutRedisPairsAloneAndSaysSoOnce) {
  UseOwnRedis();
  redis_->Stop();  // a port nobody answers on
  AddInstance();
  MatchTestClient& a = Join(0, "Mina");
  MatchTestClient& b = Join(0, "Ken");
  ASSERT_TRUE(PumpUntil([&] { return OpponentOf(a) == "Ken"; }));
  EXPECT_EQ(OpponentOf(b), "Mina");
  PumpUntil([] { return false; }, milliseconds(2000));
  EXPECT_EQ(LinesWith(0, "cannot reach the shared queue"), 1u);
}

TEST_F(ClusterTest, APasswordFromTheSettingsLogsInAndIsNeverLogged) {
  UseOwnRedis();
  redis_->Query({"CONFIG", "SET", "requirepass", "s3cret-word"});
  AddInstance("s3cret-word");
  AddInstance("wrong-word");
  ASSERT_TRUE(PumpUntil([&] { return servers_[0]->ClusterPart()->Sharing(); }));
  PumpUntil([] { return false; }, milliseconds(1500));
  EXPECT_FALSE(servers_[1]->ClusterPart()->Sharing());
  EXPECT_EQ(LinesWith(1, "the password was refused"), 1u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(LinesWith(i, "s3cret") + LinesWith(i, "wrong-word"), 0u) << i;
  }
}

}  // namespace
