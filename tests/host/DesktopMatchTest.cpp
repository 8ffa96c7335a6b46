// The desktop host's matches against a real match service on loopback (in this process) and a
// test client as the opponent: the game starts, hears the opponent's count, and loses the
// match when the service goes away; without a service the popup plays its substitute.
#include "host/DesktopMatch.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "bridge/screens/MultiMatchPopup.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "host/DesktopHost.h"
#include "match/PlayerName.h"
#include "matchd/MatchServer.h"
#include "scene/GameScene.h"
#include "tests/support/BridgeFixture.h"
#include "tests/support/MatchTestClient.h"

namespace {

using tev::match::MakeMessage;
using tev::match::MakeTextMessage;
using tev::match::MatchKind;

template <typename T>
T* Running() {
  tev::Scene* scene = tev::Director::GetInstance()->GetRunningScene();
  for (tev::Node* child : scene != nullptr ? scene->GetChildren() : std::vector<tev::Node*>{}) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

class DesktopMatchTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    manager_->Init();
    MultiMatchPopup::RegisterWithBridge();
    tev::match::MatchServer::Settings settings;
    settings.port = 0;
    std::string error;
    server_ = tev::match::MatchServer::Open(
        settings, [](const std::string&) {}, &error);
    ASSERT_NE(server_, nullptr) << error;
    tev::Director::GetInstance()->RunWithScene(tev::Scene::Create());
  }
  void TearDown() override {
    tev::JavaCall::SetBackend(nullptr);
    desktop_.reset();
    BridgeTest::TearDown();
  }

  void StartHost(const std::string& server) {
    tev::host::DesktopHost::Settings settings;
    settings.match = {server, "kr", "Mina"};
    desktop_ = std::make_unique<tev::host::DesktopHost>(settings);
    tev::JavaCall::SetBackend(desktop_.get());
  }
  std::string ServerAddress() const { return "127.0.0.1:" + std::to_string(server_->Port()); }

  // Frames of the game, the service and the opponent, in real time, until `done`; false after
  // `limit`.
  bool PlayUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (server_ != nullptr) server_->ServeOnce(0);
      if (opponent_ != nullptr) opponent_->Service();
      tev::Director::GetInstance()->StepFrames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  std::unique_ptr<tev::match::MatchServer> server_;
  std::unique_ptr<MatchTestClient> opponent_;
  std::unique_ptr<tev::host::DesktopHost> desktop_;
};

TEST_F(DesktopMatchTest, AMatchAgainstAnOpponentOfTheServiceUntilTheServiceGoes) {
  StartHost(ServerAddress());
  tev::host::DesktopMatch& match = desktop_->Match();
  match.StartMatching();
  match.StartMatching();  // already waiting: nothing more
  ASSERT_TRUE(PlayUntil([&] { return server_->Service().WaitingCount() == 1; }));
  EXPECT_NE(Running<MultiMatchPopup>(), nullptr);

  opponent_ = std::make_unique<MatchTestClient>(server_->Port());
  ASSERT_TRUE(PlayUntil([&] { return opponent_->IsConnected(); }));
  opponent_->Send(MakeTextMessage(MatchKind::Join, "jp", "Ken"));
  // The host asked first, so its game chose the map; both start on it.
  ASSERT_TRUE(PlayUntil([&] { return !opponent_->Received(MatchKind::Start).empty(); }));
  EXPECT_EQ(opponent_->Received(MatchKind::Paired)[0].name, "Mina");
  const int map = opponent_->Received(MatchKind::Start)[0].number;
  ASSERT_TRUE(PlayUntil([&] { return Running<GameScene>() != nullptr; }));
  const GameScene* game = Running<GameScene>();
  EXPECT_EQ(game->GetStage(), map);
  EXPECT_EQ(game->GetMatchPlay().GetOpponentInfo(),
            (std::vector<std::string>{"kr", "Mina", "jp", "Ken"}));
  EXPECT_FALSE(Network()->enemyDisconnected) << "a live opponent";
  EXPECT_EQ(match.EventCount("start"), 1);

  opponent_->Send(MakeMessage(MatchKind::Count, 1));
  ASSERT_TRUE(
      PlayUntil([&] { return game->GetMatchPlay().GetMatch()->GetOpponentBoxesOnGoal() == 1; }));
  ASSERT_TRUE(PlayUntil([&] { return !opponent_->Received(MatchKind::Count).empty(); }))
      << "the game's own counts reach the opponent";

  server_.reset();  // says goodbye to both
  ASSERT_TRUE(PlayUntil([&] { return match.EventCount("lost") == 1; }));
  ASSERT_TRUE(PlayUntil([&] { return game->GetResultPopup() != nullptr; }))
      << "losing the service mid-match loses the match";
  EXPECT_TRUE(game->GetMatchPlay().GetMatch()->IsEndedByMessage());
}

TEST_F(DesktopMatchTest, WithoutAServiceThePopupPlaysItsSubstitute) {
  for (const std::string address : {"", "127.0.0.1:1"}) {  // none, and one that never answers
    StartHost(address);
    desktop_->Match().StartMatching();
    ASSERT_TRUE(PlayUntil([] { return Running<MultiMatchPopup>() != nullptr; })) << address;
    tev::Director::GetInstance()->StepFrames(21 * 60);
    ASSERT_TRUE(PlayUntil([] { return Running<GameScene>() != nullptr; })) << address;
    EXPECT_TRUE(Network()->enemyDisconnected) << "a substitute plays";
    // The popup gave up with code 28, so the player may ask again.
    tev::Director::GetInstance()->RunWithScene(tev::Scene::Create());
    desktop_->Match().StartMatching();
    EXPECT_TRUE(PlayUntil([] { return Running<MultiMatchPopup>() != nullptr; })) << address;
    // The popup's screen goes first: it tells the host that matching ended.
    tev::Director::GetInstance()->RunWithScene(tev::Scene::Create());
    tev::JavaCall::SetBackend(nullptr);
    desktop_.reset();
  }
}

// The service lets go of connections that ask for nothing, so the host connects only for a
// match; and an opponent that leaves before the start puts the player back in the queue,
// where the next opponent finds it.
TEST_F(DesktopMatchTest, ConnectsOnlyWhenAskedAndWaitsOnWhenTheOpponentLeavesEarly) {
  StartHost(ServerAddress());
  PlayUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(server_->Service().PlayerCount(), 0u) << "connected without a match asked for";
  // The early leaver asked first, so the map is its to choose: it goes instead.
  opponent_ = std::make_unique<MatchTestClient>(server_->Port());
  ASSERT_TRUE(PlayUntil([&] { return opponent_->IsConnected(); }));
  opponent_->Send(MakeTextMessage(MatchKind::Join, "jp", "Gone"));
  ASSERT_TRUE(PlayUntil([&] { return server_->Service().WaitingCount() == 1; }));
  tev::host::DesktopMatch& match = desktop_->Match();
  match.StartMatching();
  ASSERT_TRUE(PlayUntil([&] { return !opponent_->Received(MatchKind::Paired).empty(); }));
  opponent_->Disconnect();
  opponent_->Service();
  ASSERT_TRUE(PlayUntil([&] { return server_->Service().WaitingCount() == 1; }));
  opponent_.reset();
  PlayUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_NE(Running<MultiMatchPopup>(), nullptr) << "still looking";
  EXPECT_EQ(Running<GameScene>(), nullptr);

  opponent_ = std::make_unique<MatchTestClient>(server_->Port());
  ASSERT_TRUE(PlayUntil([&] { return opponent_->IsConnected(); }));
  opponent_->Send(MakeTextMessage(MatchKind::Join, "de", "Udo"));
  ASSERT_TRUE(PlayUntil([&] { return Running<GameScene>() != nullptr; }));
  EXPECT_EQ(Running<GameScene>()->GetMatchPlay().GetOpponentInfo(),
            (std::vector<std::string>{"kr", "Mina", "de", "Udo"}));
  EXPECT_EQ(match.EventCount("paired"), 2);
}

// A service that lies: the opponent it sends has a flag of no country and a name that would
// shift the match text's fields and turn the text around it. The host checks both itself.
TEST_F(DesktopMatchTest, TheOpponentAsTheServiceSendsItIsCheckedBeforeTheGameSeesIt) {
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  ENetHost* liar = enet_host_create(&address, 1, 1, 0, 0);
  ASSERT_NE(liar, nullptr);
  ENetAddress bound{};
  enet_socket_get_address(liar->socket, &bound);
  StartHost("127.0.0.1:" + std::to_string(bound.port));
  desktop_->Match().StartMatching();
  const auto send = [](ENetPeer* peer, const tev::match::MatchMessage& message) {
    const std::vector<uint8_t> bytes = tev::match::EncodeMatchMessage(message);
    enet_peer_send(peer, 0,
                   enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
  };
  bool answered = false;
  ASSERT_TRUE(PlayUntil([&] {
    ENetEvent event;
    while (enet_host_service(liar, &event, 0) > 0) {
      if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
      const bool join = event.packet->data[0] == uint8_t(MatchKind::Join);
      enet_packet_destroy(event.packet);
      if (!join || answered) continue;
      answered = true;
      send(event.peer, MakeTextMessage(MatchKind::Paired, "xx|yy", "Ev|il\u202Egnp.exe"));
      send(event.peer, MakeMessage(MatchKind::Start, 40));
    }
    enet_host_flush(liar);
    return Running<GameScene>() != nullptr;
  }));
  const std::vector<std::string> info = Running<GameScene>()->GetMatchPlay().GetOpponentInfo();
  ASSERT_EQ(info.size(), 4u);
  EXPECT_EQ(info[2], "none");
  EXPECT_TRUE(tev::names::IsReadableName(info[3])) << info[3];
  // A made-up name may begin as the liar's did ("Evan"); no made-up name has its tail.
  EXPECT_EQ(info[3].find("gnp"), std::string::npos) << "refused, not trimmed: " << info[3];
  tev::Director::GetInstance()->RunWithScene(tev::Scene::Create());
  tev::JavaCall::SetBackend(nullptr);
  desktop_.reset();
  enet_host_destroy(liar);
}

}  // namespace
