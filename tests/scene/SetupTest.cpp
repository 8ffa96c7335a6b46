// Setting a stage: board placement, the sprites of the board, the HUD, and restart.
#include <algorithm>

#include "core/BoardFrames.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "state/MainManager.h"
#include "tests/support/SceneFixture.h"

namespace {

// Opens stages and compares the scene with the board it was built from: layers, sprites, labels
// and music, then what a restart brings back. Sprites are found by tag, which is the row times 100
// plus the column, so the worker at (1,1) has tag 101. Tests with parameters run one body over a
// table of maps, texts or stage numbers. The last tests turn to stages that cannot be loaded,
// where the board stays empty and the player's record must not change.
struct PlacementCase {
  int map;
  float scale;
};

class PlacementTest : public SceneTest, public ::testing::WithParamInterface<PlacementCase> {};

}  // namespace

// The board plus a one-cell margin fills the 720-unit square, centred on the screen.
TEST_P(PlacementTest, ScalesAndCentresTheBoard) {
  const PlacementCase& c = GetParam();
  Open(c.map);
  const Board& board = scene_->GetBoard();
  const float w = static_cast<float>(board.GetWidth());
  const float h = static_cast<float>(board.GetHeight());
  // The three layers must agree in scale and position, or a box or an effect would not sit on the
  // floor tile of its cell.
  for (tev::Node* layer :
       {scene_->GetBoardView().GetFloorLayer(), scene_->GetBoardView().GetBlockLayer(),
        scene_->GetBoardView().GetEffectLayer()}) {
    EXPECT_FLOAT_EQ(layer->GetScale(), c.scale);
    // A cell is 100 units wide before scaling, and w - 1 cells lie between the first and the last
    // centre. The 10 x 8 map at scale 0.6 gives -0.5 * 0.6 * 100 * 9 = -270 here and -210 for the
    // height.
    EXPECT_FLOAT_EQ(layer->GetPositionX(), -0.5f * c.scale * 100 * (w - 1));
    EXPECT_FLOAT_EQ(layer->GetPositionY(), -0.5f * c.scale * 100 * (h - 1));
  }
  // The middle of the board lands on the centre of the screen.
  const tev::Vec2 first = CellCentre({0, 0});
  const tev::Vec2 last = CellCentre({static_cast<int>(w) - 1, static_cast<int>(h) - 1});
  // Half of the 720 x 1280 screen. The mean of two opposite corner cells is the middle of the
  // board, whether its sides are odd or even.
  EXPECT_NEAR((first.x + last.x) / 2, 360, 0.01);
  EXPECT_NEAR((first.y + last.y) / 2, 640, 0.01);
}

// The longer side decides: 10 cells plus one on either side make 12, or 1200 units, so the scale
// is 0.6. The 5 x 4 map needs only 700 units and is enlarged beyond 1.
INSTANTIATE_TEST_SUITE_P(Maps, PlacementTest,
                         ::testing::Values(PlacementCase{kRoomMap, 720.0f / 1200},  // 10 x 8
                                           PlacementCase{kLineMap, 720.0f / 700},   // 5 x 4
                                           PlacementCase{1, 720.0f / 900}));        // 7 x 3

TEST_F(SceneTest, BuildsTilesWallsBoxesAndTheWorkerWithTheirTags) {
  Open(kLineMap);
  const tev::Node* floor = scene_->GetBoardView().GetFloorLayer();
  const tev::Node* blocks = scene_->GetBoardView().GetBlockLayer();
  // The fill reaches the four inner cells and every wall touching them.
  EXPECT_EQ(floor->GetChildrenCount(), scene_->GetBoard().GetFloorTags().size());
  // Tags are unique only within a layer: 102 is a floor tile here and also the box in the block
  // layer below.
  auto* goalTile = static_cast<tev::Sprite*>(floor->GetChildByTag(103));
  ASSERT_NE(goalTile, nullptr);
  EXPECT_EQ(goalTile->GetSpriteFrameName(), "tile/tile00.webp");  // (3 + 1) is even
  EXPECT_NE(goalTile->GetChildByTag(1), nullptr);                 // the goal mark
  // The neighbouring cell has the odd sum 2 + 1, so it takes the other tile of the chequered
  // floor.
  EXPECT_EQ(static_cast<tev::Sprite*>(floor->GetChildByTag(102))->GetSpriteFrameName(),
            "tile/tile01.webp");

  auto* corner = static_cast<tev::Sprite*>(blocks->GetChildByTag(0));
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->GetSpriteFrameName(), GetWallFrameName(scene_->GetBoard(), {0, 0}));
  EXPECT_EQ(corner->GetLocalZOrder(), 0);
  // The box starts at (2,1), beside the goal at (3,1), so it wears the normal picture and not the
  // goal one.
  auto* box = static_cast<tev::Sprite*>(blocks->GetChildByTag(102));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetSpriteFrameName(), "ingame_box_normal.webp");

  tev::Node* worker = scene_->GetBoardView().GetPlayer();
  EXPECT_EQ(worker->GetTag(), 101);
  EXPECT_EQ(worker->GetLocalZOrder(), 10);
  EXPECT_EQ(worker->GetPosition(), scene_->GetBlockPos({1, 1}));
  ASSERT_NE(scene_->GetBoardView().GetCharacter(), nullptr);
  EXPECT_FLOAT_EQ(scene_->GetBoardView().GetCharacter()->GetRotation(), 180);
  EXPECT_NE(scene_->GetBoardView().GetCharacter()->GetActionByTag(PLAYER_ANIMATION_IDLE), nullptr);
}

TEST_F(SceneTest, HudShowsMovesTargetAndStage) {
  Open(kLongMap);
  EXPECT_EQ(scene_->GetHud().GetMovesLabel()->GetString(), "0");
  EXPECT_TRUE(scene_->GetHud().GetPauseButton()->IsVisible());
  // Goes through the key input instead of calling PlayerAction, so the label is checked along the
  // path a real move takes.
  PressKey(tev::KeyCode::Right);
  EXPECT_EQ(scene_->GetHud().GetMovesLabel()->GetString(), "1");
  // Starting a stage counts an access and starts the game music looping.
  EXPECT_EQ(MainManager::GetInstance()->GetUser()->stageAccessCount, 1);
  const auto playing = audio_.Playing();
  EXPECT_TRUE(std::any_of(playing.begin(), playing.end(), [](const auto& sound) {
    // The slash and the dot pin the file name to exactly 7 with any extension, so 17 or 70 would
    // not match.
    return sound.loop && sound.path.find("/7.") != std::string::npos;
  }));
}

TEST_F(SceneTest, RestartPutsEverythingBack) {
  Open(kRoomMap);
  // Pushes the box from (3,3) to the goal at (3,2), so the restart has a moved box, a moved worker
  // and a goal count to put back.
  ASSERT_TRUE(scene_->PlayerAction("U", true));
  ASSERT_EQ(scene_->GetBoard().GetBoxesOnGoal(), 1);
  ASSERT_TRUE(scene_->PlayerAction("b5056", true));
  scene_->OnClick_Init();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "");
  EXPECT_EQ(WorkerCell(), (Cell{3, 4}));
  // The board and the sprite are checked apart, because the worker could be home on the board
  // while its sprite still stood elsewhere.
  EXPECT_EQ(scene_->GetBoardView().GetPlayer()->GetPosition(), scene_->GetBlockPos({3, 4}));
  EXPECT_NE(scene_->GetBoardView().GetBlockLayer()->GetChildByTag(303),
            nullptr);  // the box is home
  EXPECT_NE(scene_->GetBoardView().GetBlockLayer()->GetChildByTag(409),
            nullptr);  // the wall is back
  EXPECT_EQ(scene_->GetBoard().GetBoxesOnGoal(), 0);
}

struct InfoCase {
  const char* info;
  std::vector<std::string> pieces;
};

class OpponentInfoTest : public SceneTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(OpponentInfoTest, SplitsAtEveryBar) {
  Open(kRoomMap, GAME_MODE_MULTI, GetParam().info);
  EXPECT_EQ(scene_->GetMatchPlay().GetOpponentInfo(), GetParam().pieces);
}

// A bar at the very end adds no empty piece, but two bars in a row do, so the pieces behind a
// missing name keep their places.
INSTANTIATE_TEST_SUITE_P(Texts, OpponentInfoTest,
                         ::testing::Values(InfoCase{"a|b|c|d", {"a", "b", "c", "d"}},
                                           InfoCase{"a|b|", {"a", "b"}},
                                           InfoCase{"a||c", {"a", "", "c"}}));

// A stage whose file is missing leaves an empty board: the scene runs and refuses every move.
TEST_F(SceneTest, AMissingStageGivesAnEmptyBoard) {
  Open(4321);
  EXPECT_TRUE(log_.Contains("stage 4321 cannot be played"));
  // With no stage there is no worker node, so code that asks for the player has to cope with null.
  EXPECT_EQ(scene_->GetBoardView().GetPlayer(), nullptr);
  EXPECT_EQ(scene_->GetBoardView().GetFloorLayer()->GetChildrenCount(), 0u);
  PressKey(tev::KeyCode::Right);
  PressKey(tev::KeyCode::W);
  // The touch is never ended, so the pad button stays held through the 30 frames and a repeated
  // move would have time to show.
  Touch(tev::TouchPhase::Began, CentreOf(scene_->GetDirectionInput().GetPadButton(0)));
  Step(30);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "");
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);
}

class UnreadableStageTest : public SceneTest, public ::testing::WithParamInterface<int> {};

// Hint, confirm and skip once cleared the empty board of such a stage: three stars and a best
// of no moves were stored, and the hint was spent.
TEST_P(UnreadableStageTest, IsNeverWonAndNothingIsStoredOrSpent) {
  MainManager* main = MainManager::GetInstance();
  // Makes sure a hint is owned; with none left, selecting it would open the shop and the confirm
  // below would prove nothing.
  main->AddItem(ITEM_HINT, 1);
  const int hints = main->GetItem(ITEM_HINT);
  // A copy, not a pointer, so it keeps the values from before the stage was opened.
  const UserInfo before = *main->GetUser();
  Open(GetParam());
  scene_->OnClick_Item(ITEM_HINT);
  // Waits out the panel's opening animation, during which its buttons refuse a press; otherwise
  // the hint could be refused for that reason alone.
  Step(40);
  scene_->OnClick_ItemUse();
  scene_->OnClick_Clear();
  scene_->RunGameAction(GAME_ACTION_END, {1});
  // Two seconds, enough for a delayed result to show up if one of the calls above had started it.
  Step(120);

  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);
  EXPECT_EQ(CountPopups("GameResultPopup"), 0);
  EXPECT_EQ(main->GetItem(ITEM_HINT), hints);
  EXPECT_EQ(main->GetUser()->starList, before.starList);
  EXPECT_EQ(main->GetUser()->moveList, before.moveList);
  // Opening a playable stage counts one access; a stage that cannot be loaded must not.
  EXPECT_EQ(main->GetUser()->stageAccessCount, before.stageAccessCount);
  EXPECT_EQ(main->GetUser()->saveCount, before.saveCount);
  EXPECT_FALSE(tev::FileUtils::Exists(tev::FileUtils::GetWritablePath() + "userInfo.json"));
}

INSTANTIATE_TEST_SUITE_P(MissingOrBroken, UnreadableStageTest, ::testing::Values(7, kBrokenMap));

// Asked of the class with no scene open, so the answer depends on the stage's file and not on a
// board already set up.
TEST_F(SceneTest, OnlyStagesWithAFileThatLoadsCanBePlayed) {
  EXPECT_TRUE(GameScene::CanPlayStage(kLineMap));
  EXPECT_TRUE(GameScene::CanPlayStage(1));
  EXPECT_FALSE(GameScene::CanPlayStage(7));
  EXPECT_FALSE(GameScene::CanPlayStage(kBrokenMap));
}
