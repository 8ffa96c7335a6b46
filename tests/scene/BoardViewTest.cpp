// The board view on its own, over a Board: the busy test every move waits for, which cell a
// touch means, and where the board takes touches.
#include "audio/AudioManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "scene/BoardView.h"
#include "state/MetaInfo.h"
#include "tests/support/SceneFixture.h"

namespace {

// 10 x 8, worker at (3,4): the layers are scaled to 0.6, a cell is 60 units wide on screen.
const std::vector<std::string> kRoom = {"##########", "#        #", "#  .     #", "#  $     #",
                                        "#  @     #", "#        #", "#     $. #", "##########"};

class BoardViewTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Show(kRoom);
  }

  void Show(const std::vector<std::string>& rows) {
    ASSERT_TRUE(board_.Load(MapFileData{rows, ""}));
    tev::Scene* scene = tev::Scene::Create();
    tev::Director::GetInstance()->RunWithScene(scene);
    view_.Build(scene, [this] { ++movesDone_; });
    view_.Place();
    view_.SetFloor();
    view_.SetBlock();
  }

  void Move(const std::string& move, bool instant) {
    BoardChange change;
    ASSERT_TRUE(board_.ApplyMove(move, &change)) << move;
    view_.ApplyChange(change, instant);
  }

  tev::Vec2 CellOnScreen(Cell cell) const {
    return view_.GetEffectLayer()->ConvertToWorldSpace(view_.GetBlockPos(cell));
  }

  Board board_;
  BoardView view_{board_, AudioManager::GetInstance(), *MetaInfo::GetInstance()};
  int movesDone_ = 0;
};

}  // namespace

// A step keeps the worker busy for its 0.3 s, a teleport for 1.5 s; a move made at once
// leaves it free and asks for no after-move check.
TEST_F(BoardViewTest, TheWorkerIsBusyForTheWholeOfAnAnimatedMove) {
  EXPECT_FALSE(view_.IsBusy());
  Move("r", false);
  Step(17);
  EXPECT_TRUE(view_.IsBusy());
  Step(2);
  EXPECT_FALSE(view_.IsBusy());
  EXPECT_EQ(movesDone_, 1);

  Move("l", true);
  EXPECT_FALSE(view_.IsBusy());
  EXPECT_EQ(movesDone_, 1);

  Move("t4853", false);
  Step(88);
  EXPECT_TRUE(view_.IsBusy());
  Step(3);
  EXPECT_FALSE(view_.IsBusy());
  EXPECT_EQ(movesDone_, 2);
}

// With no worker on the map no move can be played.
TEST_F(BoardViewTest, ABoardWithoutAWorkerIsAlwaysBusy) {
  Show({"#####", "# $.#", "#####"});
  EXPECT_EQ(view_.GetPlayer(), nullptr);
  EXPECT_TRUE(view_.IsBusy());
}

// A touch means the cell whose centre is nearest; rows count downward.
TEST_F(BoardViewTest, ATouchMeansTheNearestCell) {
  const Cell worker{3, 4};
  for (auto [offset, cell] : {std::pair{tev::Vec2(23, 0), worker},
                              {tev::Vec2(37, 0), Cell{4, 4}},
                              {tev::Vec2(-37, 0), Cell{2, 4}},
                              {tev::Vec2(0, 37), Cell{3, 3}},
                              {tev::Vec2(0, -23), worker}}) {
    EXPECT_EQ(view_.GetCellAt(CellOnScreen(worker) + offset), cell) << offset.x << ", " << offset.y;
  }
}

// The board square is 720 units centred on the screen; drag control lets it reach further
// down.
TEST_F(BoardViewTest, TheBoardTakesTouchesOnItsSquareAndWhatReachesBelow) {
  EXPECT_TRUE(view_.IsOnBoard({0, 1000}, 0));
  EXPECT_FALSE(view_.IsOnBoard({360, 1001}, 0));
  EXPECT_FALSE(view_.IsOnBoard({360, 180}, 0));
  EXPECT_TRUE(view_.IsOnBoard({360, 180}, 160));
  EXPECT_FALSE(view_.IsOnBoard({360, 119}, 160));
}
