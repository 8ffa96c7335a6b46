// Items: selecting, aiming and using the bomb and the teleport, and the hint playback.
#include "bridge/HostProtocol.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Sprite.h"
#include "state/MainManager.h"
#include "state/TextManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/GameResultPopup.h"

namespace {

constexpr int kStepFrames = 18;
// Past the panel's opening animation, so its buttons take a confirm.
constexpr int kPanelOpenFrames = 40;

class ItemTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (int item = 0; item < kItemKindCount; ++item) MainManager::GetInstance()->AddItem(item, 3);
  }

  void Aim(int item) {
    scene_->OnClick_Item(item);
    Step(kPanelOpenFrames);
  }

  void TapCell(Cell cell, tev::Vec2 nudge = {}) {
    const float tile = 100 * scene_->GetBoardView().GetEffectLayer()->GetScale();
    Tap(CellCentre(cell) + nudge * tile);
  }
};

}  // namespace

TEST_F(ItemTest, SelectingOpensThePanelAndCancelClosesIt) {
  Open(kRoomMap);
  scene_->OnClick_Item(ITEM_BOMB);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_BOMB);
  EXPECT_TRUE(scene_->GetItemPanels().GetItemPanel(ITEM_BOMB)->IsVisible());
  EXPECT_FALSE(scene_->GetHud().GetPadGroup()->IsVisible());
  // Pressed while the panel still opens, cancel is refused.
  scene_->OnClick_ItemCancle();
  EXPECT_TRUE(log_.Contains("GAME_ITEM_CANCLE : Running animation"));
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_BOMB);
  Step(kPanelOpenFrames);
  scene_->OnClick_ItemCancle();
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);
  EXPECT_FALSE(scene_->GetItemPanels().GetItemPanel(ITEM_BOMB)->IsVisible());
}

struct AimCase {
  Cell cell;
  tev::Vec2 nudge;  // in cells, from the cell's centre
  bool accepted;
};

class TeleportAimTest : public ItemTest, public ::testing::WithParamInterface<AimCase> {};

// The worker stands at (3,4); the boxes at (3,3) and (6,6).
TEST_P(TeleportAimTest, AimsOnlyAtFreeFloorAwayFromTheWorker) {
  Open(kRoomMap);
  Aim(ITEM_TELEPORT);
  TapCell(GetParam().cell, GetParam().nudge);
  const AimCase& c = GetParam();
  EXPECT_EQ(scene_->GetItemPanels().GetItemCursor(), c.accepted ? c.cell : kNoCell);
  EXPECT_EQ(scene_->GetItemPanels().GetItemCursorSprite()->IsVisible(), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TeleportAimTest,
    ::testing::Values(AimCase{{5, 4}, {}, true},               // two to the right
                      AimCase{{4, 5}, {}, true},               // diagonal
                      AimCase{{4, 4}, {}, false},              // right next to it
                      AimCase{{2, 4}, {}, false},              // left of it
                      AimCase{{3, 5}, {}, false},              // below it
                      AimCase{{3, 4}, {}, false},              // its own cell
                      AimCase{{3, 3}, {}, false},              // a box
                      AimCase{{3, 2}, {}, true},               // a goal, two up
                      AimCase{{0, 4}, {}, false},              // a wall
                      AimCase{{6, 2}, {0.45f, -0.45f}, true},  // between cells: the nearest
                      AimCase{{6, 2}, {-0.3f, 0.4f}, true}));

TEST_F(ItemTest, TeleportUseSendsTheMoveCodeAndSpendsOne) {
  Open(kRoomMap);
  ASSERT_EQ(scene_->GetBoardView().GetPlayer()->GetTag(), 403);
  const int owned = MainManager::GetInstance()->GetItem(ITEM_TELEPORT);
  Aim(ITEM_TELEPORT);
  TapCell({6, 2});
  scene_->OnClick_ItemUse();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "t4853");  // 5050 + 206 - 403
  EXPECT_EQ(MainManager::GetInstance()->GetItem(ITEM_TELEPORT), owned - 1);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);
  EXPECT_EQ(scene_->GetItemPanels().GetItemCursor(), kNoCell);
  StepUntilIdle();
  EXPECT_EQ(WorkerCell(), (Cell{6, 2}));
}

// A bomb confirmed while the worker is still teleporting is refused; the bomb is not lost.
TEST_F(ItemTest, AnItemRefusedWhileTheWorkerMovesIsKept) {
  Open(kRoomMap);
  MainManager* main = MainManager::GetInstance();
  const int owned = main->GetItem(ITEM_BOMB);
  ASSERT_TRUE(scene_->PlayerAction("t5052", false));  // busy for 1.5 s
  Aim(ITEM_BOMB);
  TapCell({0, 4});
  ASSERT_EQ(scene_->GetItemPanels().GetItemCursor(), (Cell{0, 4}));
  scene_->OnClick_ItemUse();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "t5052");
  EXPECT_EQ(main->GetItem(ITEM_BOMB), owned);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);

  StepUntilIdle();
  Aim(ITEM_BOMB);
  TapCell({0, 4});
  scene_->OnClick_ItemUse();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "t5052b5045");  // dx -5 from (5,4)
  EXPECT_EQ(main->GetItem(ITEM_BOMB), owned - 1);
}

TEST_F(ItemTest, BombAimsAtAnyWallIncludingTheOuterOne) {
  Open(kRoomMap);
  const int owned = MainManager::GetInstance()->GetItem(ITEM_BOMB);
  Aim(ITEM_BOMB);
  TapCell({5, 4});  // floor
  EXPECT_EQ(scene_->GetItemPanels().GetItemCursor(), kNoCell);
  TapCell({0, 0});  // the outer corner
  EXPECT_EQ(scene_->GetItemPanels().GetItemCursor(), (Cell{0, 0}));
  scene_->OnClick_ItemUse();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "b4647");  // dy -4, dx -3
  EXPECT_EQ(scene_->GetBoardView().GetBlockLayer()->GetChildByTag(0), nullptr);
  EXPECT_EQ(MainManager::GetInstance()->GetItem(ITEM_BOMB), owned - 1);
}

TEST_F(ItemTest, WithNoItemLeftTheShopOpensAfterAToast) {
  MainManager::GetInstance()->GetUser()->itemList[ITEM_HINT] = 0;
  Open(kRoomMap);
  scene_->OnClick_Item(ITEM_HINT);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);
  EXPECT_EQ(CountPopups("ShopPopup"), 1);
  EXPECT_TRUE(scene_->IsPaused());
  const std::string toast = TextManager::GetInstance()->GetText(TEXT_NO_ITEM_LEFT);
  bool toasted = false;
  for (const auto& call : host_.CallsTo(HostProtocol::kSendText.name)) {
    toasted |= call.args.size() == 2 &&
               call.args[0] == tev::JavaValue(int32_t{HostProtocol::kToastMessage}) &&
               call.args[1] == tev::JavaValue(toast);
  }
  EXPECT_TRUE(toasted);
}

// Solution "UddrrdR". Own moves off the solution are dropped first.
TEST_F(ItemTest, HintAfterOwnMovesPlaysTheSolutionFromTheStart) {
  Open(kRoomMap);
  ASSERT_TRUE(scene_->PlayerAction('r', true));
  const int owned = MainManager::GetInstance()->GetItem(ITEM_HINT);
  Aim(ITEM_HINT);
  scene_->OnClick_ItemUse();
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_AUTOPLAY);
  EXPECT_EQ(MainManager::GetInstance()->GetItem(ITEM_HINT), owned - 1);
  Step();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "");
  EXPECT_EQ(WorkerCell(), (Cell{3, 4}));
  Step();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "U");
  Step(kStepFrames * 7);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "UddrrdR");
  EXPECT_TRUE(scene_->CheckGameClear());
  // The playback clears the stage like a normal clear.
  Step(70);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
}

TEST_F(ItemTest, StepBackDuringAutoplayFastForwardsThenStepsBack) {
  Open(kRoomMap);
  Aim(ITEM_HINT);
  scene_->OnClick_ItemUse();
  Step(2 + kStepFrames);  // two moves played
  ASSERT_EQ(scene_->GetBoard().GetMoveHistory(), "Ud");
  ASSERT_EQ(scene_->GetHintPlayer().GetReplayStep(), 2);
  scene_->OnClick_CursorMove(true);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_SCRUB);
  EXPECT_EQ(scene_->GetHintPlayer().GetReplayStep(), 1);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "U");
  EXPECT_EQ(WorkerCell(), (Cell{3, 3}));
  for (int i = 0; i < 10; ++i) scene_->OnClick_CursorMove(false);  // clamped at the end
  EXPECT_EQ(scene_->GetHintPlayer().GetReplayStep(), 7);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "UddrrdR");
}

TEST_F(ItemTest, SkipDuringTheHintEndsTheGameWithTheSolution) {
  Open(kRoomMap);
  Aim(ITEM_HINT);
  scene_->OnClick_ItemUse();
  scene_->OnClick_Clear();
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
  EXPECT_EQ(scene_->GetHintPlayer().GetPlaybackMoves(), "UddrrdR");
  EXPECT_EQ(MainManager::GetInstance()->GetStar(kRoomMap - 1), 3);
  EXPECT_EQ(CountPopups("GameResultPopup"), 1);
}

// Skip while the last hint move still slides: the move finishing behind the result popup must
// not pause the board's input again, or the replay view could never bring the popup back.
TEST_F(ItemTest, SkipDuringTheLastHintMoveLeavesTheReplayViewWorking) {
  Open(kLineMap);
  Aim(ITEM_HINT);
  scene_->OnClick_ItemUse();
  Step(2);
  ASSERT_EQ(scene_->GetBoard().GetMoveHistory(), "R");
  ASSERT_GT(scene_->GetBoardView().GetPlayer()->GetNumberOfRunningActions(), 0);
  scene_->OnClick_Clear();
  auto* popup = static_cast<GameResultPopup*>(scene_->GetResultPopup());
  ASSERT_NE(popup, nullptr);
  Step(180);  // the popup's entry animation
  popup->OnClick_Log(nullptr);
  Step(kStepFrames + 70);  // the slide ends, and a result delay would have passed
  Tap({629, 74.5f});       // the hint bar's skip button
  EXPECT_TRUE(popup->GetRootNode()->IsVisible());
}
