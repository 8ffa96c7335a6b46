// Real tevalon-matchd processes sharing one queue through a Redis of the test's own: many
// players joining several instances at once are each paired exactly once, and an instance
// killed in the middle of a match is heard of by its opponents within 5 seconds, leaving no
// ticket behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "state/MetaInfo.h"
#include "tests/support/MatchTestClient.h"
#include "tests/tools/matchd/ChildProcess.h"
#include "tests/tools/matchd/RedisServer.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using tev::match::MakeMessage;
using tev::match::MakeTextMessage;
using tev::match::MatchKind;

struct Instance {
  std::unique_ptr<ChildProcess> process;
  uint16_t port = 0;
  std::string log;
};

class ClusterInstancesTest : public testing::Test {
 protected:
  void SetUp() override {
    MetaInfo::GetInstance();
    redis_ = &SharedRedis();
    // The process id keeps test programs running side by side out of each other's folder.
    folder_ = fs::temp_directory_path() / ("cluster-instances." + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The order matters: clients go first, then the instances, whose destructors wait for the
    // processes to end, and last the folder those processes write their output into.
    clients_.clear();
    instances_.clear();
    fs::remove_all(folder_);
  }

  // Started and sharing the queue.
  Instance& Start(const std::string& name) {
    // The reference returned points into instances_, so a test that keeps one across another Start
    // must reserve room first, or growth leaves it dangling.
    Instance& instance = instances_.emplace_back();
    const std::string out = (folder_ / (name + ".out")).string();
    instance.log = (folder_ / (name + ".err")).string();
    std::string error;
    instance.process = ChildProcess::Start(
        {std::string(TEVALON_BINARY_DIR) + "/bin/tevalon-matchd", "--port", "0", "--redis",
         redis_->Address(), "--instance", name, "--max-per-address", "128"},
        out, instance.log, &error);
    EXPECT_NE(instance.process, nullptr) << error;
    const auto line = WaitForLine(out, "listening on", seconds(10));
    EXPECT_TRUE(line) << name << " did not listen";
    // The port follows the last colon: a line ending in ":41234" gives 41234. Port 0 on the
    // command line lets the system choose, so runs do not collide.
    if (line) instance.port = uint16_t(std::atoi(line->c_str() + line->rfind(':') + 1));
    // Listening is not enough: the tests count tickets in Redis, so the instance must have joined
    // the shared queue before a player asks for a match.
    EXPECT_TRUE(WaitForLine(instance.log, "sharing the queue", seconds(10))) << name;
    return instance;
  }

  // `from` is the loopback address the client connects from. The reference stays good as more
  // clients are added, since clients_ holds pointers and its growth moves only those.
  MatchTestClient& Connect(const Instance& instance, const char* from = "127.0.0.1") {
    clients_.push_back(
        std::make_unique<MatchTestClient>(instance.port, tev::match::kProtocolVersion, from));
    return *clients_.back();
  }

  // Clients make progress only while they are serviced here, so a test waits through this and not
  // by sleeping. Each round services all of them before it asks `done`.
  bool PumpUntil(const std::function<bool()>& done, milliseconds limit = seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      for (auto& client : clients_) client->Service();
      if (done()) return true;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return false;
  }

  // The count comes back as text, hence the comparisons with "0" and "1". Redis counts a key that
  // does not exist as 0.
  std::string QueueSize() const { return redis_->Query({"ZCARD", "tevalon:queue"}); }

  RedisServer* redis_ = nullptr;
  fs::path folder_;
  std::vector<Instance> instances_;
  std::vector<std::unique_ptr<MatchTestClient>> clients_;
};

TEST_F(ClusterInstancesTest, PlayersJoiningManyInstancesAtOnceArePairedOnceEach) {
  constexpr int kInstances = 4, kPlayers = 240;
  instances_.reserve(kInstances);
  for (int i = 0; i < kInstances; ++i) Start("race" + std::to_string(i));
  for (int i = 0; i < kPlayers; ++i) {
    // Player 5 connects to instance 1 from 127.0.1.2. That makes 60 players per address, within
    // the 128 that Start allows.
    const std::string from = "127.0.1." + std::to_string(1 + i % kInstances);
    Connect(instances_[size_t(i % kInstances)], from.c_str());
  }
  // Everyone is connected before the first join, so the joins compete with each other and are not
  // spread out by connection set-up.
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& client : clients_) {
      if (!client->IsConnected()) return false;
    }
    return true;
  }));
  // One player of each instance at a time, so that every instance's pairings take tickets of
  // the others while they take its own.
  for (int i = 0; i < kPlayers; ++i) {
    // The name carries the player's index, which is how the opponent is recognised below.
    clients_[size_t(i)]->Send(MakeTextMessage(MatchKind::Join, "kr", "P" + std::to_string(i)));
    if (i % kInstances == kInstances - 1) std::this_thread::sleep_for(milliseconds(1));
  }
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& client : clients_) {
      if (client->Received(MatchKind::Paired).empty()) return false;
    }
    return true;
  })) << "not everyone was paired";
  // The condition is never true, so this services the clients for the full 300 ms; its result
  // means nothing.
  PumpUntil([] { return false; }, milliseconds(300));  // a second pairing would be here by now

  std::map<int, int> opponent;
  int across = 0;
  for (int i = 0; i < kPlayers; ++i) {
    const auto paired = clients_[size_t(i)]->Received(MatchKind::Paired);
    ASSERT_EQ(paired.size(), 1u) << "player " << i << " paired twice";
    // Skips the "P": "P17" gives 17.
    opponent[i] = std::atoi(paired[0].name.c_str() + 1);
    EXPECT_TRUE(clients_[size_t(i)]->Received(MatchKind::OpponentLeft).empty()) << i;
  }
  for (const auto& [player, other] : opponent) {
    EXPECT_NE(player, other);
    // Pairing must hold from both sides: if player 5 was given 12, player 12 must have been given
    // 5.
    EXPECT_EQ(opponent[other], player) << "pairings disagree";
    // A player's instance is its index modulo 4, so 5 and 12 sit on instances 1 and 0 and count.
    // Such a pair counts twice, once from each side, which does not matter to a check for more
    // than zero.
    if (player % kInstances != other % kInstances) ++across;
  }
  // Without this the test would also pass if each instance paired only its own players.
  EXPECT_GT(across, 0);
  EXPECT_EQ(QueueSize(), "0");
}

// Which instance dies: the one the match runs on, or the other one.
class KilledInstanceTest : public ClusterInstancesTest, public testing::WithParamInterface<bool> {};

TEST_P(KilledInstanceTest, ItsOpponentsHearWithinFiveSecondsAndItsTicketsGo) {
  const bool killHost = GetParam();
  // Keeps `host` valid when the second Start adds to the vector.
  instances_.reserve(2);
  Instance& host = Start("host");
  Instance& guest = Start("guest");
  MatchTestClient& first = Connect(host);
  MatchTestClient& second = Connect(guest);
  ASSERT_TRUE(PumpUntil([&] { return first.IsConnected() && second.IsConnected(); }));
  first.Send(MakeTextMessage(MatchKind::Join, "kr", "Mina"));
  // Mina's ticket must be in the queue before Ken joins: the older ticket is asked for the map,
  // and the match runs on its instance, which makes `host` the host.
  ASSERT_TRUE(PumpUntil([&] { return QueueSize() == "1"; }));
  second.Send(MakeTextMessage(MatchKind::Join, "jp", "Ken"));
  ASSERT_TRUE(PumpUntil([&] { return !first.Received(MatchKind::MapRequest).empty(); }));
  first.Send(MakeMessage(MatchKind::MapChoice, 40));
  ASSERT_TRUE(PumpUntil([&] { return !second.Received(MatchKind::Start).empty(); }));
  Instance& doomed = killHost ? host : guest;
  // A third player leaves a ticket in the queue under the instance about to die. The first two
  // tickets were taken by the pairing, so the size of 1 below is Ana's alone.
  MatchTestClient& waiting = Connect(doomed);
  ASSERT_TRUE(PumpUntil([&] { return waiting.IsConnected(); }));
  waiting.Send(MakeTextMessage(MatchKind::Join, "kr", "Ana"));
  ASSERT_TRUE(PumpUntil([&] { return QueueSize() == "1"; }));

  // SIGKILL cannot be caught, so the instance gets no chance to say goodbye or remove its ticket;
  // the other one has to notice by itself.
  kill(doomed.process->Pid(), SIGKILL);
  // Reaps the process, so that TearDown does not signal its pid again. No exit code is expected
  // after a signal.
  doomed.process->Wait(seconds(5));
  // The player connected to the instance that lives on: Ken when the host dies, Mina when the
  // guest does.
  MatchTestClient& survivor = killHost ? second : first;
  const auto killed = std::chrono::steady_clock::now();
  ASSERT_TRUE(
      PumpUntil([&] { return !survivor.Received(MatchKind::OpponentLeft).empty(); }, seconds(5)))
      << "the opponent did not hear within 5 s";
  const double heard =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
  // The ticket has 5 seconds of its own, counted from when the opponent heard.
  EXPECT_TRUE(PumpUntil([&] { return QueueSize() == "0"; }, seconds(5)))
      << "the dead instance's ticket stayed";
  RecordProperty("heard_after_ms", int(heard * 1000));
}

// Bool() gives false and true, so both cases run; true kills the host and names the case "host".
INSTANTIATE_TEST_SUITE_P(HostOrGuest, KilledInstanceTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "host" : "guest"; });

}  // namespace
