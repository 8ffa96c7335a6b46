// From the host's matching to the match: the matching popup over the running screen, its wait
// for an opponent and the substitute, the start of the game scene, and every way it closes.
#include <algorithm>

#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "bridge/screens/MultiMatchPopup.h"
#include "engine/base/Director.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/events/EventListener.h"
#include "state/MetaInfo.h"
#include "state/TextManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/MyButton.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kWaitFrames = 20 * kFramesPerSecond;
constexpr int kStartFrames = 2 * kFramesPerSecond + 15;  // the start delay and the fade

class MatchFlowTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    MultiMatchPopup::RegisterWithBridge();
    base_ = tev::Scene::Create();
    screen_ = tev::Layer::Create();
    base_->AddChild(screen_);
    auto* touches = tev::EventListenerTouchOneByOne::Create();
    touches->onTouchBegan = [](tev::Touch*, tev::Event*) { return true; };
    tev::Director::GetInstance()->GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(
        touches, screen_);
    screenListener_ = touches;
    tev::Director::GetInstance()->RunWithScene(base_);
    Step();
  }
  void TearDown() override {
    Network()->SetMatchPopupFactory(nullptr);
    SceneTest::TearDown();
  }

  static NetworkManager* Network() { return NetworkManager::GetInstance(); }
  // Opens matching as the host does and steps to the popup.
  MultiMatchPopup* Ready(const std::string& text) {
    Network()->ReceiveReadyMulti(text);
    Step();
    return Popup();
  }
  MultiMatchPopup* Popup() const {
    for (tev::Node* child : base_->GetChildren()) {
      if (auto* popup = dynamic_cast<MultiMatchPopup*>(child)) return popup;
    }
    return nullptr;
  }
  int Sent(int code) const {
    int count = 0;
    for (const auto& call : host_.CallsTo(HostProtocol::kSendNumbers.name)) {
      if (call.signature == HostProtocol::kSendNumbers.signature &&
          std::get<int32_t>(call.args[0]) == code)
        ++count;
    }
    return count;
  }
  size_t Toasts() const {
    size_t count = 0;
    for (const auto& call : host_.CallsTo(HostProtocol::kSendText.name)) {
      count += std::get<int32_t>(call.args[0]) == HostProtocol::kToastMessage;
    }
    return count;
  }
  static void Receive(HostProtocol::IncomingLetter letter) {
    const signed char message[] = {letter, 0};
    Network()->ReceiveInterMsg(message, 1);
  }

  tev::Scene* base_ = nullptr;
  tev::Layer* screen_ = nullptr;
  tev::EventListener* screenListener_ = nullptr;
};

TEST_F(MatchFlowTest, NobodyWithinTwentySecondsStartsAgainstASubstitute) {
  MultiMatchPopup* popup = Ready("kr|Me");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(screenListener_->IsPaused());
  EXPECT_TRUE(popup->GetRoulette()->IsVisible());
  Step(kWaitFrames - 2);
  EXPECT_EQ(Sent(HostProtocol::kGameExit), 0);
  Step(2);
  EXPECT_EQ(Sent(HostProtocol::kGameExit), 1);
  EXPECT_TRUE(NetworkManager::GetInstance()->enemyDisconnected);
  Step();
  const std::vector<std::string> pieces = popup->GetPieces();
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0], "kr");
  EXPECT_EQ(pieces[1], "Me");
  const auto& nations = MetaInfo::GetInstance()->multiFakeNationList;
  EXPECT_NE(std::find(nations.begin(), nations.end(), pieces[2]), nations.end());
  EXPECT_FALSE(pieces[3].empty());
  EXPECT_FALSE(popup->GetRoulette()->IsVisible());

  Step(kStartFrames);
  GameScene* game = RunningGameScene();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetMode(), GAME_MODE_MULTI);
  EXPECT_GE(game->GetStage(), 25);
  EXPECT_LE(game->GetStage(), 85);
  EXPECT_EQ(game->GetMatchPlay().GetOpponentInfo(), pieces);
}

TEST_F(MatchFlowTest, SecondRequestWhileMatchingIsDropped) {
  MultiMatchPopup* popup = Ready("kr|Me");
  Step(kFramesPerSecond);
  EXPECT_EQ(Ready("us|Other"), popup);
  EXPECT_EQ(base_->GetChildrenCount(), 2u);  // the screen and the one popup
  EXPECT_TRUE(log_.Contains("already matching"));
  EXPECT_EQ(popup->GetPieces()[1], "Me");
  // The first wait goes on: the substitute comes 20 s after the first request.
  Step(kWaitFrames - kFramesPerSecond);
  EXPECT_EQ(Sent(HostProtocol::kGameExit), 1);
  popup->RemoveFromParent();
  // Once it is gone, matching opens again.
  EXPECT_NE(Ready("kr|Me"), nullptr);
}

// A text the host cut short, or ended with a bar, still makes four pieces.
TEST_F(MatchFlowTest, SubstituteKeepsThePlayersOwnTwoPieces) {
  for (const char* text : {"kr|Me|", "kr"}) {
    MultiMatchPopup* popup = Ready(text);
    Step(kWaitFrames + 1);
    ASSERT_EQ(popup->GetPieces().size(), 4u) << text;
    EXPECT_EQ(popup->GetPieces()[0], "kr");
    popup->RemoveFromParent();
  }
}

TEST_F(MatchFlowTest, LiveOpponentStartsTwoSecondsAfterBothAreShownAndLaterStartsAreIgnored) {
  MultiMatchPopup* popup = Ready("kr|Me");
  Step(kFramesPerSecond);
  Network()->ReceiveStartMulti("kr|Me|jp|You", 1, HostProtocol::kRoleLiveOpponent);
  Step();
  EXPECT_EQ(popup->GetPieces(), (std::vector<std::string>{"kr", "Me", "jp", "You"}));
  EXPECT_FALSE(NetworkManager::GetInstance()->enemyDisconnected);
  // A second start after the match is set is ignored, and so is the old wait.
  Network()->ReceiveStartMulti("kr|Me|us|Other", 2, HostProtocol::kRoleLiveOpponent);
  Step();
  EXPECT_EQ(popup->GetPieces()[3], "You");
  Step(kStartFrames);
  GameScene* game = RunningGameScene();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetStage(), 1);
  EXPECT_EQ(game->GetMatchPlay().GetOpponentInfo()[3], "You");
  EXPECT_EQ(Sent(HostProtocol::kGameExit), 0);
}

// Once the match scene is on its way, the fading popup no longer answers the host: the
// match hears it, and no exit goes out for a match that is being played.
TEST_F(MatchFlowTest, MessagesDuringTheFadeToTheMatchReachOnlyTheMatch) {
  const struct {
    HostProtocol::IncomingLetter letter;
    size_t toasts;  // the match's own
  } cases[] = {{HostProtocol::kOpponentBack, 1},
               {HostProtocol::kOpponentLeft, 1},
               {HostProtocol::kGameInterrupted, 0}};
  for (const auto& c : cases) {
    // Each case over a fresh screen: the last one ended in its match scene.
    tev::Director::GetInstance()->ReplaceScene(tev::Scene::Create());
    Step();
    host_.ClearCalls();
    Network()->ReceiveReadyMulti("kr|Me");
    Step();
    Network()->ReceiveStartMulti("kr|Me|jp|You", 1, HostProtocol::kRoleLiveOpponent);
    Step(2 * kFramesPerSecond + 3);  // the start has run; the fade is under way
    Receive(c.letter);
    Step(kStartFrames);
    ASSERT_NE(RunningGameScene(), nullptr) << c.letter;
    EXPECT_EQ(Sent(HostProtocol::kGameExit), 0) << c.letter;
    EXPECT_EQ(Toasts(), c.toasts) << c.letter;
  }
}

// A screen that moves on by itself (the intro, say) takes the popup with it. While it waits,
// the host hears that matching ended, as it does when the player cancels; once both players
// are known the host has started the match itself (a rematch of the screen beneath may be
// what took the popup away), so nothing is sent. Nor when the host's own invitation, or the
// game's end, takes the popup away.
TEST_F(MatchFlowTest, MatchingTakenDownWithItsScreenSendsExitOnlyWhileWaiting) {
  for (const bool matched : {false, true}) {
    tev::Director::GetInstance()->ReplaceScene(tev::Scene::Create());
    Step();
    host_.ClearCalls();
    Network()->ReceiveReadyMulti("kr|Me");
    Step();
    if (matched) {
      Network()->ReceiveStartMulti("kr|Me|jp|You", 1, HostProtocol::kRoleLiveOpponent);
      Step();
    }
    tev::Director::GetInstance()->ReplaceScene(tev::Scene::Create());
    Step();
    EXPECT_EQ(Sent(HostProtocol::kGameExit), matched ? 0 : 1) << matched;
    // Nothing is left to start a match: neither the host's start nor the substitute.
    Network()->ReceiveStartMulti("kr|Me|jp|You", 1, HostProtocol::kRoleLiveOpponent);
    Step(kWaitFrames + kStartFrames);
    EXPECT_EQ(RunningGameScene(), nullptr) << matched;
    EXPECT_EQ(Sent(HostProtocol::kGameExit), matched ? 0 : 1) << matched;
  }
  // The host's invitation clearing the screen of its popups: the host knows; nothing is sent.
  tev::Scene* screen = tev::Scene::Create();
  screen->AddChild(tev::Layer::Create());
  screen->AddChild(tev::Layer::Create());
  tev::Director::GetInstance()->ReplaceScene(screen);
  Step();
  host_.ClearCalls();
  Network()->ReceiveReadyMulti("kr|Me");
  Step();
  ASSERT_EQ(screen->GetChildrenCount(), 3u);
  Receive(HostProtocol::kInvitation);
  Step();
  EXPECT_EQ(screen->GetChildrenCount(), 2u);
  EXPECT_EQ(Sent(HostProtocol::kGameExit), 0);
  // The game ending while it waits has no screen to go on with; the host is not called.
  Network()->ReceiveReadyMulti("kr|Me");
  Step();
  tev::Director::GetInstance()->Reset();
  EXPECT_EQ(Sent(HostProtocol::kGameExit), 0);
}

TEST_F(MatchFlowTest, StopWaitingDropsOnlyTheWaitForAnOpponent) {
  // While waiting: no substitute comes, the popup stays.
  MultiMatchPopup* popup = Ready("kr|Me");
  Receive(HostProtocol::kStopWaiting);
  Step(kWaitFrames + kStartFrames);
  EXPECT_EQ(Popup(), popup);
  EXPECT_EQ(Sent(HostProtocol::kGameExit), 0);
  EXPECT_EQ(popup->GetPieces().size(), 2u);
  // With no wait running (matched) it changes nothing: the match still starts.
  Network()->ReceiveStartMulti("kr|Me|jp|You", 1, HostProtocol::kRoleLiveOpponent);
  Step();
  Receive(HostProtocol::kStopWaiting);
  Step(kStartFrames);
  ASSERT_NE(RunningGameScene(), nullptr);
}

TEST_F(MatchFlowTest, EveryWayOutSendsExitOnceAndGivesTheScreenItsInputBack) {
  const std::string toast = TextManager::GetInstance()->GetText(TEXT_OPPONENT_LEFT);
  enum Way { kBack, kCancel, kBack_Matched, kOpponentBack, kOpponentLeft, kInterrupted };
  const struct {
    Way way;
    size_t toasts;
  } cases[] = {{kBack, 0},         {kCancel, 0},       {kBack_Matched, 0},
               {kOpponentBack, 1}, {kOpponentLeft, 1}, {kInterrupted, 0}};
  for (const auto& c : cases) {
    host_.ClearCalls();
    MultiMatchPopup* popup = Ready("kr|Me");
    switch (c.way) {
      case kBack:
        PressKey(tev::KeyCode::Back);
        break;
      case kCancel:
        Tap(CentreOf(popup->GetRootNode()->GetChildren().back()->GetChildren().back()));
        break;
      case kBack_Matched:
        Network()->ReceiveStartMulti("kr|Me|jp|You", 1, HostProtocol::kRoleLiveOpponent);
        Step();
        PressKey(tev::KeyCode::Back);
        break;
      case kOpponentBack:
        Receive(HostProtocol::kOpponentBack);
        break;
      case kOpponentLeft:
        Receive(HostProtocol::kOpponentLeft);
        break;
      case kInterrupted:
        Receive(HostProtocol::kGameInterrupted);
        break;
    }
    Step();
    EXPECT_EQ(Popup(), nullptr) << c.way;
    EXPECT_EQ(Sent(HostProtocol::kGameExit), 1) << c.way;
    EXPECT_EQ(Toasts(), c.toasts) << c.way;
    EXPECT_FALSE(screenListener_->IsPaused()) << c.way;
    // Nothing starts later: no substitute, no match.
    Step(kWaitFrames + kStartFrames);
    EXPECT_EQ(RunningGameScene(), nullptr) << c.way;
    EXPECT_EQ(Sent(HostProtocol::kGameExit), 1) << c.way;
  }
}

}  // namespace
