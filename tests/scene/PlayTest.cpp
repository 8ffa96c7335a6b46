// Animated moves, effects, the after-move check and the live stars.
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "state/MainManager.h"
#include "tests/support/SceneFixture.h"

namespace {
constexpr int kStepFrames = 18;
}  // namespace

TEST_F(SceneTest, PushPlaysWorkThenAfterThenIdle) {
  Open(kLineMap);
  ASSERT_TRUE(scene_->PlayerAction('r', false));
  EXPECT_EQ(scene_->GetBoard().GetMoveHistory(), "R");
  EXPECT_EQ(CountEffectSound("2"), 1);
  EXPECT_NE(scene_->GetBoardView().GetCharacter()->GetActionByTag(PLAYER_ANIMATION_WORK), nullptr);
  auto* box = static_cast<tev::Sprite*>(scene_->GetBoardView().GetBlockLayer()->GetChildByTag(103));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetSpriteFrameName(), "ingame_box_goal.webp");
  Step(kStepFrames);
  EXPECT_EQ(box->GetPosition(), scene_->GetBlockPos({3, 1}));
  EXPECT_NE(scene_->GetBoardView().GetCharacter()->GetActionByTag(PLAYER_ANIMATION_AFTER), nullptr);
  Step(62);  // ten after frames of 0.1 s, then the idle fallback
  EXPECT_NE(scene_->GetBoardView().GetCharacter()->GetActionByTag(PLAYER_ANIMATION_IDLE), nullptr);
}

TEST_F(SceneTest, TeleportKeepsTheWorkerBusyForOneAndAHalfSeconds) {
  Open(kRoomMap);
  ASSERT_TRUE(scene_->PlayerAction("t5052", false));
  EXPECT_EQ(CountEffectSound("5"), 1);
  Step();
  EXPECT_EQ(scene_->GetBoardView().GetPlayer()->GetOpacity(), 0);
  EXPECT_EQ(CountEffect("teleport1"), 1);
  Step(30);  // 0.5 s out of sight, then the worker stands on its new cell
  EXPECT_EQ(CountEffect("teleport2"), 1);
  EXPECT_EQ(scene_->GetBoardView().GetPlayer()->GetPosition(), scene_->GetBlockPos({5, 4}));
  Step(58);
  EXPECT_FALSE(scene_->PlayerAction('u', false));
  Step();
  EXPECT_EQ(scene_->GetBoardView().GetPlayer()->GetOpacity(), 255);
  EXPECT_EQ(scene_->GetBoardView().GetPlayer()->GetPosition(), scene_->GetBlockPos({5, 4}));
  EXPECT_TRUE(scene_->PlayerAction('u', false));
}

TEST_F(SceneTest, BombRemovesTheWallWithItsEffectAndUndoBringsItBack) {
  Open(kRoomMap);
  ASSERT_FALSE(scene_->PlayerAction("b5053", false));  // (6,4) is floor
  ASSERT_TRUE(scene_->PlayerAction("b5056", false));   // the east wall (9,4)
  EXPECT_EQ(CountEffectSound("4"), 1);
  EXPECT_EQ(CountEffect("effect_bomb"), 1);
  EXPECT_EQ(scene_->GetBoardView().GetBlockLayer()->GetChildByTag(409), nullptr);
  ASSERT_TRUE(scene_->PlayerUndo(false));
  EXPECT_NE(scene_->GetBoardView().GetBlockLayer()->GetChildByTag(409), nullptr);
  // The worker waits for the wall to come back.
  EXPECT_FALSE(scene_->PlayerAction('u', false));
  Step(kStepFrames);
  EXPECT_TRUE(scene_->PlayerAction('u', false));
}

int LitStars(GameScene* scene) {
  int lit = 0;
  for (int i = 0; i < 3; ++i) {
    tev::Sprite* star = scene->GetHud().GetStar(i);
    if (star->GetChildrenCount() == 0) continue;
    auto* light = static_cast<tev::SkeletonAnimation*>(star->GetChildren().front());
    if (light->GetTrackCount() < 2) ++lit;
  }
  return lit;
}

// The solution has 20 moves: the 21st loses the third star, undo lights it again.
TEST_F(SceneTest, LiveStarsFollowTheMoveCount) {
  Open(kLongMap);
  EXPECT_EQ(LitStars(scene_), 3);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(scene_->PlayerAction('r', true));
    ASSERT_TRUE(scene_->PlayerAction('l', true));
  }
  Step();
  EXPECT_EQ(LitStars(scene_), 3);
  ASSERT_TRUE(scene_->PlayerAction('r', true));
  Step();
  EXPECT_EQ(LitStars(scene_), 2);
  Step(120);  // the loss animation ends and takes the light away
  EXPECT_EQ(scene_->GetHud().GetStar(2)->GetChildrenCount(), 0u);
  ASSERT_TRUE(scene_->PlayerUndo(true));
  Step();
  EXPECT_EQ(LitStars(scene_), 3);
}
