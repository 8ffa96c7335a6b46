// The pad, dragging, the held undo button and the keys.
#include "engine/nodes/Button.h"
#include "engine/nodes/Sprite.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
#include "tests/support/SceneFixture.h"

namespace {

// Touches and keys go into a running scene, frames are stepped, and the board's move history shows
// which moves came of them. A held pad, drag or undo button asks again as frames pass, and a
// request made while the worker slides is refused, so holding gives one move per 18-frame slide.
// Frame counts are therefore exact in many tests. The sector test and one drag test use a
// DirectionInput alone, without a scene.
constexpr float kPi = 3.14159265358979f;
// One step, at 60 frames a second.
constexpr int kStepFrames = 18;

// Angles are in radians, with 0 to the right and positive values turning upward.
struct SectorCase {
  float angle;
  int sector;  // 0 r, 1 u, 2 l, 3 d
};

class SectorTest : public ::testing::TestWithParam<SectorCase> {};

}  // namespace

// The upper bound of each sector belongs to it.
TEST_P(SectorTest, FindsTheSectorOfAnAngle) {
  const DirectionInput input(*MetaInfo::GetInstance());
  EXPECT_EQ(input.GetDirectionSector(GetParam().angle), GetParam().sector);
}

// The left sector wraps around: it runs from just above 3/4 pi through pi to -3/4 pi, which still
// belongs to it. Adding 1e-4 steps just past a bound, far enough not to be lost in float rounding.
INSTANTIATE_TEST_SUITE_P(
    Angles, SectorTest,
    ::testing::Values(SectorCase{0, 0}, SectorCase{kPi / 4, 0}, SectorCase{kPi / 4 + 1e-4f, 1},
                      SectorCase{kPi / 2, 1}, SectorCase{3 * kPi / 4, 1}, SectorCase{kPi, 2},
                      SectorCase{-3 * kPi / 4, 2}, SectorCase{-3 * kPi / 4 + 1e-4f, 3},
                      SectorCase{-kPi / 2, 3}, SectorCase{-kPi / 4 + 1e-4f, 0}));

TEST_F(SceneTest, HeldPadStepsOncePerFinishedStep) {
  Open(kLongMap);
  tev::Sprite* right = scene_->GetDirectionInput().GetPadButton(0);
  Touch(tev::TouchPhase::Began, CentreOf(right));
  EXPECT_FLOAT_EQ(right->GetScale(), 1.1f);
  Step();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "r");
  // A step asked for while the worker still slides is refused and retried.
  Step(kStepFrames - 1);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "r");
  // Frame 19 of the touch: the first step began on frame 1 and its 18 frames are over, so the
  // retry gets through.
  Step();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "rr");
  Touch(tev::TouchPhase::Ended, CentreOf(right));
  EXPECT_FLOAT_EQ(right->GetScale(), 1.0f);
  StepUntilIdle();
  // Time for two more steps, which would show if the pad were still held.
  Step(kStepFrames * 2);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "rr");
}

TEST_F(SceneTest, PadTouchOffTheButtonsIsNotTaken) {
  Open(kLongMap);
  const tev::Vec2 centre = scene_->GetHud().GetPadGroup()->ConvertToWorldSpace({0, 0});
  Touch(tev::TouchPhase::Began, centre + tev::Vec2(60, 60));  // on the diagonal, off both buttons
  Step(kStepFrames);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "");
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(scene_->GetDirectionInput().GetPadButton(i)->GetScale(), 1.0f);
}

TEST_F(SceneTest, SlidingOntoAnotherButtonHoldsThatOne) {
  Open(kRoomMap);
  Touch(tev::TouchPhase::Began, CentreOf(scene_->GetDirectionInput().GetPadButton(0)));
  // No frame runs between the two touches, so the first button never gets to make a step and the
  // history holds the push alone.
  Touch(tev::TouchPhase::Moved, CentreOf(scene_->GetDirectionInput().GetPadButton(1)));
  EXPECT_FLOAT_EQ(scene_->GetDirectionInput().GetPadButton(0)->GetScale(), 1.0f);
  EXPECT_FLOAT_EQ(scene_->GetDirectionInput().GetPadButton(1)->GetScale(), 1.1f);
  Step();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "U");  // the box above is pushed
}

TEST_F(SceneTest, StepsAreRefusedWhileTheWorkerSlides) {
  Open(kLongMap);
  EXPECT_TRUE(scene_->PlayerAction('r', false));
  EXPECT_FALSE(scene_->PlayerAction('r', false));
  EXPECT_FALSE(scene_->PlayerUndo(false));
  // The second argument asks for the move at once, and such a move is accepted even during a
  // slide.
  EXPECT_TRUE(scene_->PlayerAction('r', true));
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "rr");
}

// The distance is horizontal and signed, negative to the left.
struct DragCase {
  float distance;
  const char* moves;
};

class DragTest : public SceneTest, public ::testing::WithParamInterface<DragCase> {};

// The worker starts stepping once the finger is more than 100 units from the trailing anchor.
TEST_P(DragTest, ADragPicksADirectionPastTheSwipeDistance) {
  // Chosen before the scene opens, so it starts with drag control and a hidden pad.
  MainManager::GetInstance()->SetControl(2);
  Open(kLongMap);
  EXPECT_FALSE(scene_->GetHud().GetPadGroup()->IsVisible());
  const tev::Vec2 start(300, 640);
  Touch(tev::TouchPhase::Began, start);
  Touch(tev::TouchPhase::Moved, start + tev::Vec2(GetParam().distance, 0));
  // 37 frames hold exactly three step starts, on frames 1, 19 and 37, hence "rrr" for a drag that
  // picks right.
  Step(kStepFrames * 2 + 1);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), GetParam().moves);
  Touch(tev::TouchPhase::Ended, start + tev::Vec2(GetParam().distance, 0));
  StepUntilIdle();
  Step(kStepFrames * 2);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), GetParam().moves);
}

// 90 stays under the swipe distance and picks nothing. 101 passes it. -101 passes it too, but the
// wall refuses the steps, so the history is empty as well.
INSTANTIATE_TEST_SUITE_P(Distances, DragTest,
                         ::testing::Values(DragCase{90, ""}, DragCase{101, "rrr"},
                                           DragCase{-101, ""}));  // left is a wall

// Once a swipe has picked a direction, a shorter move keeps it, a further swipe from the new
// anchor turns it, and lifting the finger lets go.
TEST(DirectionInput, ADragTurnsWithEachSwipeAndStopsWhenLifted) {
  DirectionInput input(*MetaInfo::GetInstance());
  const float frame = 1.0f / 60;
  input.BeginDrag({300, 600});
  input.MoveDrag({401, 600});
  EXPECT_EQ(input.UpdateDrag(frame), 'r');
  EXPECT_EQ(input.UpdateDrag(frame), 'r');
  // 50 units down is too short to turn the drag, so right is kept.
  input.MoveDrag({401, 550});
  EXPECT_EQ(input.UpdateDrag(frame), 'r');
  // Now 150 units below the height of the first swipe. The y axis points up, so a smaller y means
  // down.
  input.MoveDrag({401, 450});
  EXPECT_EQ(input.UpdateDrag(frame), 'd');
  input.EndDrag();
  // 0 means that no direction is held.
  EXPECT_EQ(input.UpdateDrag(frame), 0);
}

TEST_F(SceneTest, HeldPadNoLongerStepsOnceTheBoardIsCleared) {
  Open(kLineMap);
  PressKey(tev::KeyCode::Right);
  ASSERT_EQ(scene_->GetBoard().GetMoveHistory(), "R");
  ASSERT_TRUE(scene_->CheckGameClear());
  Touch(tev::TouchPhase::Began,
        CentreOf(scene_->GetDirectionInput().GetPadButton(3)));  // down is open
  // 54 frames give the worker time to finish the push and step again, yet end before the result
  // popup's 1.1 s delay, which is 66 frames.
  Step(kStepFrames * 3);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "R");
}

TEST_F(SceneTest, HeldUndoTakesBackOneMovePerAnimation) {
  Open(kLongMap);
  // Made at once, so the worker is idle when the button is touched and the first undo is not
  // refused.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(scene_->PlayerAction('r', true));
  tev::Button* undo = scene_->GetHud().GetUndoButton();
  Touch(tev::TouchPhase::Began, CentreOf(undo));
  Step();
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "rr");
  // Walking back still faces the move taken back.
  EXPECT_FLOAT_EQ(scene_->GetBoardView().GetPlayer()->GetRotation(), 90);
  // Frame 19 of the touch, when the first walk back has ended and the second undo goes through.
  // Lifting the finger now must save the last move, which a held button would take back on frame
  // 37.
  Step(kStepFrames);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "r");
  Touch(tev::TouchPhase::Ended, CentreOf(undo));
  Step(kStepFrames * 2);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "r");
}

struct FacingCase {
  tev::KeyCode key;
  float rotation;
};

class FacingTest : public SceneTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FacingTest, ArrowKeysStepAndTurnTheWorker) {
  Open(kRoomMap);
  PressKey(GetParam().key);
  // The length is compared, not the letter, because the step up pushes a box and is recorded as a
  // capital.
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory().size(), 1u);
  EXPECT_FLOAT_EQ(scene_->GetBoardView().GetPlayer()->GetRotation(), GetParam().rotation);
}

INSTANTIATE_TEST_SUITE_P(Keys, FacingTest,
                         ::testing::Values(FacingCase{tev::KeyCode::Right, 90},
                                           FacingCase{tev::KeyCode::Up, 0},
                                           FacingCase{tev::KeyCode::Down, 180},
                                           FacingCase{tev::KeyCode::Left, -90}));

TEST_F(SceneTest, WalkPlaysEightFramesInOneStepAndItsSound) {
  Open(kLongMap);
  PressKey(tev::KeyCode::Right);
  EXPECT_EQ(scene_->GetBoardView().GetCharacter()->GetSpriteFrameName(), "ingame_ch_walk00.webp");
  EXPECT_NE(scene_->GetBoardView().GetCharacter()->GetActionByTag(PLAYER_ANIMATION_WALK), nullptr);
  EXPECT_EQ(CountEffectSound("3"), 1);
  // By the end of the slide the worker must stand on the next cell and the idle animation must
  // have taken over from the walk.
  Step(kStepFrames);
  EXPECT_EQ(scene_->GetBoardView().GetPlayer()->GetPosition(), scene_->GetBlockPos({2, 1}));
  EXPECT_NE(scene_->GetBoardView().GetCharacter()->GetActionByTag(PLAYER_ANIMATION_IDLE), nullptr);
}

TEST_F(SceneTest, DeveloperKeysBombAndTeleportWithoutSpendingItems) {
  Open(kRoomMap);
  const int bombs = MainManager::GetInstance()->GetItem(ITEM_BOMB);
  PressKey(tev::KeyCode::F);  // a teleport one cell to the left
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "t5049");
  // A teleport keeps the worker busy for 1.5 s, far longer than a step, so the wait is not a fixed
  // number of step frames.
  StepUntilIdle();
  EXPECT_EQ(WorkerCell(), (Cell{2, 4}));
  EXPECT_EQ(MainManager::GetInstance()->GetItem(ITEM_BOMB), bombs);
}

TEST_F(SceneTest, BackKeyOpensThePauseOnTheNextTick) {
  Open(kRoomMap);
  PressKey(tev::KeyCode::Back);
  EXPECT_EQ(CountPopups("GamePausePopup"), 0);
  // The key only leaves a request, and the next tick acts on it.
  Step();
  EXPECT_EQ(CountPopups("GamePausePopup"), 1);
  EXPECT_TRUE(scene_->IsPaused());
}

// A finger lifted while a popup holds the listeners ends the drag all the same.
TEST_F(SceneTest, ADragEndedUnderAPopupStopsTheWorker) {
  MainManager::GetInstance()->SetControl(2);
  Open(kLongMap);
  const tev::Vec2 start(300, 640);
  Touch(tev::TouchPhase::Began, start);
  Touch(tev::TouchPhase::Moved, start + tev::Vec2(101, 0));
  // The first frame starts the step and the second falls within its slide, so the pause comes with
  // the drag still held and one move made.
  Step(2);
  ASSERT_EQ(scene_->GetBoard().GetMoveHistory(), "r");
  scene_->OnPause(true, true);
  Touch(tev::TouchPhase::Ended, start + tev::Vec2(101, 0));
  scene_->OnResume(true, true);
  StepUntilIdle();
  // After the interrupted slide has finished, a drag that was still held would have time for two
  // more steps here.
  Step(kStepFrames * 2);
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "r");
}
