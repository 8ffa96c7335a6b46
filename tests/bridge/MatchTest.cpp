// Matches: the rematch handshake, the start of a match, the matching popup's opening and an
// accepted invitation.
#include <gtest/gtest.h>

#include "bridge/entry/EntryPoints.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "state/TextManager.h"
#include "tests/support/BridgeFixture.h"

namespace {

using MatchTest = BridgeTest;

std::string RematchToast() {
  return "93 " + TextManager::GetInstance()->GetText(TEXT_REMATCH);
}

TEST_F(MatchTest, RematchStartsFromTheSideThatCompletesThePair) {
  // The opponent first: toast only; the player's retry then completes the pair.
  Receive({'i'});
  EXPECT_TRUE(Network()->enemyRematch);
  EXPECT_EQ(SentMessages(), std::vector<std::string>{RematchToast()});
  EXPECT_TRUE(log_.Contains("My 0 Enemy 1 Discon0"));

  // The player first (as the result popup does), then the opponent: 29 from the bridge.
  host_.ClearCalls();
  Network()->enemyRematch = false;
  Network()->myRematch = true;
  Network()->SendGameRematch();
  Receive({'i'});
  EXPECT_EQ(SentMessages(), (std::vector<std::string>{"27 0 0 0", "29 0 0 0", RematchToast()}));
}

TEST_F(MatchTest, OpponentMessagesMoveTheFlags) {
  const struct {
    int code;
    bool enemyRematch;
    bool enemyDisconnected;
  } cases[] = {{'t', false, true}, {'u', false, true}, {'j', true, false}, {'i', true, false}};
  for (const auto& c : cases) {
    Network()->enemyRematch = true;
    Network()->enemyDisconnected = true;
    Receive({c.code});
    EXPECT_EQ(Network()->enemyRematch, c.enemyRematch) << static_cast<char>(c.code);
    EXPECT_EQ(Network()->enemyDisconnected, c.enemyDisconnected) << static_cast<char>(c.code);
  }
}

TEST_F(MatchTest, StartMultiResetsTheFlagsByRoleAndSendsC) {
  std::string message;
  const tev::RefPtr<tev::Node> key = tev::Node::Create();
  Network()->PushRefreshCallback(key.Get(), [&](const HostProtocol::HostMessage& heard) {
    if (const HostProtocol::ByteAndText* start = heard.Get<HostProtocol::kMatchStart>()) {
      message = "c" + std::to_string(start->byte) + ":" + start->text;
    }
  });
  const struct {
    int role;
    bool disconnected;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    Network()->myRematch = Network()->enemyRematch = true;
    Network()->enemyDisconnected = !c.disconnected;
    message.clear();
    EntryPoints::doneGooPlayGameStart("kr|Me|jp|You", 40, c.role);
    EXPECT_EQ(message, "c40:kr|Me|jp|You");
    EXPECT_FALSE(Network()->myRematch);
    EXPECT_FALSE(Network()->enemyRematch);
    EXPECT_EQ(Network()->enemyDisconnected, c.disconnected) << c.role;
  }
  EXPECT_TRUE(log_.Contains("Java_com_velmorastudio_tiloria_kivo_tevalon_doneGooPlayGameStart 40"));

  // Other roles, and maps that do not fit the message's byte, change nothing.
  message.clear();
  Network()->myRematch = true;
  Network()->ReceiveStartMulti("a|b|c|d", 40, 2);
  Network()->ReceiveStartMulti("a|b|c|d", 0, 0);
  Network()->ReceiveStartMulti("a|b|c|d", 300, 0);
  Network()->PopRefreshCallback(key.Get());
  EXPECT_EQ(message, "");
  EXPECT_TRUE(Network()->myRematch);
  EXPECT_TRUE(log_.Contains("match on map 300 refused"));
}

// The listener of a node, to see whether it is paused.
tev::EventListener* Listen(tev::Node* node) {
  auto* listener = tev::EventListenerTouchOneByOne::Create();
  listener->onTouchBegan = [](tev::Touch*, tev::Event*) { return true; };
  tev::Director::GetInstance()->GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(
      listener, node);
  return listener;
}

TEST_F(MatchTest, ReadyMultiOpensThePopupInTheNextStepWithTheSceneInputPaused) {
  tev::Director* director = tev::Director::GetInstance();
  tev::Scene* scene = tev::Scene::Create();
  director->RunWithScene(scene);
  tev::Node* child = tev::Node::Create();
  scene->AddChild(child);
  tev::EventListener* listener = Listen(child);

  std::string text;
  std::function<void()> close;
  tev::Node* popup = nullptr;
  Network()->SetMatchPopupFactory([&](const std::string& t, std::function<void()> c) {
    text = t;
    close = std::move(c);
    popup = tev::Node::Create();
    return popup;
  });
  EntryPoints::doneGooPlayGameReady("kr|Me");
  EXPECT_EQ(popup, nullptr);  // not inside the host's call
  director->StepFrames(1);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(text, "kr|Me");
  EXPECT_EQ(popup->GetParent(), scene);
  EXPECT_TRUE(listener->IsPaused());
  close();
  EXPECT_FALSE(listener->IsPaused());
}

// A popup already open on the screen paused what lies beneath it; closing the matching popup
// must not give that input back.
TEST_F(MatchTest, ClosingTheMatchingPopupResumesOnlyWhatItPaused) {
  tev::Director* director = tev::Director::GetInstance();
  tev::Scene* scene = tev::Scene::Create();
  director->RunWithScene(scene);
  tev::Node* screen = tev::Node::Create();
  tev::Node* openPopup = tev::Node::Create();
  scene->AddChild(screen);
  scene->AddChild(openPopup);
  tev::EventListener* beneath = Listen(screen);
  tev::EventListener* onTop = Listen(openPopup);
  director->GetEventDispatcher()->PauseEventListenersForTarget(screen, true);

  std::function<void()> close;
  Network()->SetMatchPopupFactory([&](const std::string&, std::function<void()> c) {
    close = std::move(c);
    return tev::Node::Create();
  });
  EntryPoints::doneGooPlayGameReady("kr|Me");
  director->StepFrames(1);
  ASSERT_TRUE(close);
  EXPECT_TRUE(onTop->IsPaused());
  close();
  EXPECT_FALSE(onTop->IsPaused());
  EXPECT_TRUE(beneath->IsPaused());
}

TEST_F(MatchTest, ReadyMultiWithoutAPopupLeavesInputAlone) {
  tev::Director* director = tev::Director::GetInstance();
  tev::Scene* scene = tev::Scene::Create();
  director->RunWithScene(scene);
  tev::EventListener* listener = Listen(scene);
  EntryPoints::doneGooPlayGameReady("kr|Me");
  director->StepFrames(1);
  EXPECT_FALSE(listener->IsPaused());
  EXPECT_EQ(scene->GetChildrenCount(), 0u);

  // A factory that declines (matching is open already) leaves it alone too.
  Network()->SetMatchPopupFactory(
      [](const std::string&, std::function<void()>) -> tev::Node* { return nullptr; });
  EntryPoints::doneGooPlayGameReady("kr|Me");
  director->StepFrames(1);
  EXPECT_FALSE(listener->IsPaused());
}

TEST_F(MatchTest, InviteGoesBackToTheBottomSceneWithItsFirstTwoChildren) {
  tev::Director* director = tev::Director::GetInstance();
  tev::Scene* bottom = tev::Scene::Create();
  director->RunWithScene(bottom);
  std::vector<tev::Node*> children;
  for (int z = 0; z < 4; ++z) {
    children.push_back(tev::Node::Create());
    bottom->AddChild(children.back(), 3 - z);  // drawn in reverse order of addition
  }
  director->PushScene(tev::Scene::Create());
  director->StepFrames(1);
  ASSERT_EQ(director->GetSceneStackSize(), 2u);

  Receive({'n'});
  EXPECT_EQ(director->GetSceneStackSize(), 1u);
  EXPECT_EQ(director->GetRunningScene(), bottom);
  // The engine's child order (z first): the two lowest stay.
  EXPECT_EQ(bottom->GetChildren(), (std::vector<tev::Node*>{children[3], children[2]}));

  // With two children or fewer, nothing goes.
  Receive({'n'});
  EXPECT_EQ(bottom->GetChildrenCount(), 2u);
}

}  // namespace
