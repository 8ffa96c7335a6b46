// Pause, the end of a game with what it stores, and leaving the scene.
#include <functional>

#include "bridge/NetworkManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Button.h"
#include "state/MainManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/GamePausePopup.h"
#include "ui/GameResultPopup.h"
#include "ui/MainScene.h"
#include "ui/MessagePopup.h"
#include "ui/ShopPopup.h"

namespace {

constexpr int kStepFrames = 18;
constexpr int kResultDelayFrames = 66;  // 1.1 s
constexpr int kEntryFrames = 180;       // the result popup's entry animation

// The button below `root` that shows `frame`; null when there is none.
const tev::Button* FindButtonShowing(const tev::Node* root, const std::string& frame) {
  const auto* button = dynamic_cast<const tev::Button*>(root);
  if (button != nullptr && button->GetRendererNormal()->GetSpriteFrameName() == frame) {
    return button;
  }
  for (const tev::Node* child : root->GetChildren()) {
    if (const tev::Button* found = FindButtonShowing(child, frame)) return found;
  }
  return nullptr;
}

// The solution of kLongMap, 20 moves.
const std::string kLongSolution = std::string(19, 'r') + "R";

}  // namespace

// A bomb on the wall above adds one move: 21 against 20 gives two stars.
TEST_F(SceneTest, ClearingWithOneMoveOverTheSolutionStoresTwoStars) {
  Open(kLongMap);
  PressKey(tev::KeyCode::W);
  ASSERT_EQ(scene_->GetBoard().GetMoveHistory(), "b4950");
  for (char move : kLongSolution) {
    StepUntilIdle();
    ASSERT_TRUE(scene_->PlayerAction(move, false));
  }
  StepUntilIdle();
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);
  Step(kResultDelayFrames);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
  MainManager* main = MainManager::GetInstance();
  EXPECT_EQ(main->GetStar(kLongMap - 1), 2);
  EXPECT_EQ(main->GetMove(kLongMap - 1), 21);
  EXPECT_EQ(scene_->GetHintPlayer().GetReplayStep(), 21);
  EXPECT_EQ(CountPopups("GameResultPopup"), 1);
  EXPECT_FALSE(scene_->GetHud().GetPauseButton()->IsVisible());
  // The popup shows the stage, the moves and the best of {0, stage, 2, 1, 21, 21}.
  tev::Node* popup = scene_->GetResultPopup();
  EXPECT_TRUE(ShowsText(popup, std::to_string(kLongMap)));
  EXPECT_TRUE(ShowsText(popup, "21"));
}

TEST_F(SceneTest, ListenersArePausedDuringTheResultDelay) {
  Open(kLineMap);
  PressKey(tev::KeyCode::Right);
  Step(kStepFrames);
  ASSERT_TRUE(scene_->CheckGameClear());
  Tap(CentreOf(scene_->GetHud().GetPauseButton()));
  PressKey(tev::KeyCode::Back);
  Step(2);
  EXPECT_EQ(CountPopups("GamePausePopup"), 0);
  EXPECT_EQ(CountPopups("GameResultPopup"), 0);
  Step(kResultDelayFrames);
  EXPECT_EQ(CountPopups("GamePausePopup"), 0);
  EXPECT_EQ(CountPopups("GameResultPopup"), 1);
}

// The host's "t" after a clear must not open the pause, whose continue would hand the board
// back to the player before the result is stored.
TEST_F(SceneTest, HostPauseAfterAClearIsRefusedAndTheResultStands) {
  Open(kLineMap);
  PressKey(tev::KeyCode::Right);
  Step(kStepFrames);
  ASSERT_TRUE(scene_->CheckGameClear());
  const signed char message[] = {'t', 0};
  NetworkManager::GetInstance()->ReceiveInterMsg(message, 1);
  Step();
  EXPECT_EQ(CountPopups("GamePausePopup"), 0);
  EXPECT_TRUE(log_.Contains("PAUSE : Already GameOver"));
  PressKey(tev::KeyCode::Left);
  Step(kResultDelayFrames);
  EXPECT_EQ(scene_->GetHintPlayer().GetPlaybackMoves(), "R");
  MainManager* main = MainManager::GetInstance();
  EXPECT_EQ(main->GetStar(kLineMap - 1), 3);
  EXPECT_EQ(main->GetMove(kLineMap - 1), 1);
}

TEST_F(SceneTest, TwoEndRequestsMakeOneResultPopup) {
  Open(kLineMap);
  scene_->RunGameAction(GAME_ACTION_END, {1});
  scene_->RunGameAction(GAME_ACTION_END, {0});
  Step();
  EXPECT_EQ(CountPopups("GameResultPopup"), 1);
}

TEST_F(SceneTest, PauseIsRefusedWhenPausedOrOver) {
  Open(kLineMap);
  scene_->OnClick_Pause();
  EXPECT_EQ(CountPopups("GamePausePopup"), 1);
  scene_->OnClick_Pause();
  EXPECT_TRUE(log_.Contains("PAUSE : Already Paused"));
  scene_->OnResume(true, true);
  scene_->RunGameAction(GAME_ACTION_END, {1});
  scene_->OnResume(true, true);
  scene_->OnClick_Pause();
  EXPECT_TRUE(log_.Contains("PAUSE : Already GameOver"));
}

// Pausing stops the update, the animations and the clock of the scene.
TEST_F(SceneTest, PauseHoldsTheBoardUntilResumed) {
  Open(kLongMap);
  ASSERT_TRUE(scene_->PlayerAction('r', false));
  scene_->OnPause(true, true);
  const tev::Vec2 held = scene_->GetBoardView().GetPlayer()->GetPosition();
  Step(kStepFrames * 2);
  EXPECT_EQ(scene_->GetBoardView().GetPlayer()->GetPosition(), held);
  scene_->OnResume(true, true);
  Step(kStepFrames);
  EXPECT_EQ(scene_->GetBoardView().GetPlayer()->GetPosition(), scene_->GetBlockPos({2, 1}));
}

TEST_F(SceneTest, ViewReplaysTheOwnMovesAndSkipBringsThePopupBack) {
  Open(kLineMap);
  ASSERT_TRUE(scene_->PlayerAction('d', true));
  ASSERT_TRUE(scene_->PlayerAction('u', true));
  ASSERT_TRUE(scene_->PlayerAction('r', false));
  Step(kStepFrames + kResultDelayFrames);
  ASSERT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
  ASSERT_EQ(scene_->GetHintPlayer().GetPlaybackMoves(), "duR");
  auto* popup = static_cast<GameResultPopup*>(scene_->GetResultPopup());
  ASSERT_NE(popup, nullptr);
  Step(kEntryFrames);

  // The view hands the board back; the slider at 0 shows the start position.
  popup->OnClick_Log(nullptr);
  EXPECT_FALSE(popup->GetRootNode()->IsVisible());
  EXPECT_TRUE(scene_->GetHintPlayer().GetHintBar()->IsVisible());
  tev::Sprite* slider = scene_->GetHintPlayer().GetHintSlider();
  Tap(slider->ConvertToWorldSpace({0, slider->GetContentSize().height / 2}));
  EXPECT_EQ(scene_->GetHintPlayer().GetReplayStep(), 0);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "");
  EXPECT_EQ(WorkerCell(), (Cell{1, 1}));

  scene_->OnClick_Clear();
  EXPECT_TRUE(popup->GetRootNode()->IsVisible());
  // Under the popup again, the slider takes no touch.
  Tap(slider->ConvertToWorldSpace({slider->GetContentSize().width, 0}));
  EXPECT_EQ(scene_->GetHintPlayer().GetReplayStep(), 0);
}

struct LeaveCase {
  GameAction action;
  std::vector<int> args;
  int stage;  // of the next game scene
};

class LeaveTest : public SceneTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavesAfterTheDelayWithAFade) {
  Open(kLineMap);
  scene_->RunGameAction(GAME_ACTION_END, {1});
  scene_->RunGameAction(GetParam().action, GetParam().args);
  Step(20);  // the 0.4 s leaving delay is still running
  EXPECT_EQ(RunningGameScene(), scene_);
  Step(20 + 12);
  GameScene* next = RunningGameScene();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, scene_);
  EXPECT_EQ(next->GetStage(), GetParam().stage);
}

// The result popup offers the next stage only when it can be played: kLongMap's next stage is
// a broken file.
TEST_F(SceneTest, NextIsOfferedOnlyForAStageThatCanBePlayed) {
  for (const auto& [stage, offered] : {std::pair{kLineMap, true}, std::pair{kLongMap, false}}) {
    SCOPED_TRACE(stage);
    Open(stage);
    scene_->RunGameAction(GAME_ACTION_END, {1});
    Step(kEntryFrames);
    const tev::Node* next =
        FindButtonShowing(scene_->GetResultPopup(), "result/result_bt_next.webp");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->IsVisible(), offered);
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, LeaveTest,
                         ::testing::Values(LeaveCase{GAME_ACTION_RETRY, {1}, kLineMap},
                                           LeaveCase{GAME_ACTION_NEXT, {}, kLineMap + 1}));

template <typename Popup>
Popup* FindPopup(tev::Node* scene, const char* kind) {
  for (tev::Node* child : scene->GetChildren()) {
    if (std::string(child->GetKind()) == kind) return static_cast<Popup*>(child);
  }
  return nullptr;
}

TEST_F(SceneTest, ContinueInThePauseResumesAndAppliesANewControlType) {
  Open(kLongMap);
  scene_->OnClick_Pause();
  auto* pause = FindPopup<GamePausePopup>(scene_->GetParent(), "GamePausePopup");
  ASSERT_NE(pause, nullptr);
  pause->OnClick_Control(nullptr, 0);
  pause->OnClick_Continue(nullptr);
  EXPECT_FALSE(scene_->IsPaused());
  EXPECT_EQ(CountPopups("GamePausePopup"), 0);
  EXPECT_EQ(scene_->GetHud().GetPadGroup()->GetPosition(), tev::Vec2(158, 162));
  // The pad hears touches again.
  Touch(tev::TouchPhase::Began, CentreOf(scene_->GetDirectionInput().GetPadButton(0)));
  EXPECT_FLOAT_EQ(scene_->GetDirectionInput().GetPadButton(0)->GetScale(), 1.1f);
}

// Restarting from the pause asks first; "no" goes back to the game, "yes" restarts at once.
TEST_F(SceneTest, RetryFromThePauseAsksThenRestarts) {
  Open(kLongMap);
  ASSERT_TRUE(scene_->PlayerAction('r', true));
  scene_->OnClick_Pause();
  FindPopup<GamePausePopup>(scene_->GetParent(), "GamePausePopup")->OnClick_Retry(nullptr);
  auto* question = FindPopup<MessagePopup>(scene_->GetParent(), "MessagePopup");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(CountPopups("GamePausePopup"), 0);
  question->OnClick_No(nullptr);
  EXPECT_FALSE(scene_->IsPaused());
  EXPECT_EQ(RunningGameScene(), scene_);

  scene_->OnClick_Pause();
  FindPopup<GamePausePopup>(scene_->GetParent(), "GamePausePopup")->OnClick_Retry(nullptr);
  FindPopup<MessagePopup>(scene_->GetParent(), "MessagePopup")->OnClick_Yes(nullptr);
  Step(12);  // the 0.2 s fade, without the leaving delay
  GameScene* next = RunningGameScene();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, scene_);
  EXPECT_EQ(next->GetBoard().GetMoveHistory(), "");
}

// The host's "t" (it left the game) pauses a stage on the next tick, never inside the call.
TEST_F(SceneTest, HostMessageTOpensThePauseOnTheNextTick) {
  Open(kLongMap);
  const signed char message[] = {'t', 0};
  NetworkManager::GetInstance()->ReceiveInterMsg(message, 1);
  EXPECT_EQ(CountPopups("GamePausePopup"), 0);
  Step();
  EXPECT_EQ(CountPopups("GamePausePopup"), 1);
}

// The back key and the pause button in one frame, or the back key and the host's "t": one
// pause opens, and continuing it does not open another.
TEST_F(SceneTest, TwoPauseRequestsInOneFrameOpenOnePause) {
  const signed char message[] = {'t', 0};
  const std::function<void()> seconds[] = {
      [this] { Tap(CentreOf(scene_->GetHud().GetPauseButton())); },
      [&message] { NetworkManager::GetInstance()->ReceiveInterMsg(message, 1); },
  };
  for (const auto& second : seconds) {
    Open(kLongMap);
    PressKey(tev::KeyCode::Back);
    second();
    Step();
    ASSERT_EQ(CountPopups("GamePausePopup"), 1);
    FindPopup<GamePausePopup>(scene_->GetParent(), "GamePausePopup")->OnClick_Continue(nullptr);
    Step(3);
    EXPECT_EQ(CountPopups("GamePausePopup"), 0);
    EXPECT_FALSE(scene_->IsPaused());
  }
}

// The shop, opened for an item that has run out in the frame of a back key, takes the place
// of the pause: closing it goes back to the game.
TEST_F(SceneTest, AShopOpenedWithABackKeyLeavesNoPauseBehind) {
  Open(kLongMap);
  MainManager* main = MainManager::GetInstance();
  while (main->GetItem(ITEM_BOMB) > 0) main->UseItem(ITEM_BOMB);
  PressKey(tev::KeyCode::Back);
  Tap(CentreOf(scene_->GetHud().GetItemButton(ITEM_BOMB)));
  Step();
  auto* shop = FindPopup<ShopPopup>(scene_->GetParent(), "ShopPopup");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(CountPopups("GamePausePopup"), 0);
  shop->OnClick_Close(nullptr);
  Step(3);
  EXPECT_EQ(CountPopups("GamePausePopup"), 0);
  EXPECT_FALSE(scene_->IsPaused());
}

TEST_F(SceneTest, HomeGoesToTheMainSceneAfterTheDelay) {
  Open(kLineMap);
  scene_->RunGameAction(GAME_ACTION_END, {1});
  scene_->RunGameAction(GAME_ACTION_HOME);
  Step(24 + 12);
  EXPECT_NE(MainScene::GetMainLayer(tev::Director::GetInstance()->GetRunningScene()), nullptr);
}
