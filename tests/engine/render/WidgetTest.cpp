// Buttons, menus and the table view driven by injected touches, frame by frame.
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TableView.h"
#include "tests/engine/render/RenderFixture.h"

namespace tev::testing {
namespace {

class WidgetTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WritePng(Path("bt.png"), 100, 50, [](int, int) { return kGreen; });
    WritePng(Path("bt_on.png"), 100, 50, [](int, int) { return kBlue; });
  }
  // Sends a single phase, so a test can look at the state between press and lift; Tap serves where
  // only the outcome counts.
  void Touch(TouchPhase phase, float x, float y) {
    Director::GetInstance()->GetEventDispatcher()->DispatchTouch(phase, 0, {x, y});
  }
};

TEST_F(WidgetTest, ButtonClicksOnlyWhenReleasedOnIt) {
  Button* button = Button::Create(Path("bt.png"));
  // The zoom is added to the normal scale while pressed: 1 + (-0.05) gives the 0.95 expected
  // below.
  button->SetZoomScale(-0.05f);
  button->SetPosition(360, 640);  // spans x 310..410, y 615..665
  scene_->AddChild(button);
  int clicks = 0;
  button->AddClickEventListener([&](Ref* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  });

  Director::GetInstance()->GetEventDispatcher()->Tap({360, 640});
  EXPECT_EQ(clicks, 1);

  Touch(TouchPhase::Began, 360, 640);
  EXPECT_TRUE(button->IsHighlighted());
  EXPECT_FLOAT_EQ(button->GetRendererNormal()->GetScaleX(), 0.95f);
  Touch(TouchPhase::Moved, 500, 640);  // dragged off: still pressed until the finger lifts
  EXPECT_TRUE(button->IsHighlighted());
  EXPECT_FLOAT_EQ(button->GetRendererNormal()->GetScaleX(), 0.95f);
  // x 500 lies outside 310..410, so the lift ends the press without a click and the count stays at
  // the 1 from the tap above.
  Touch(TouchPhase::Ended, 500, 640);
  EXPECT_FALSE(button->IsHighlighted());
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(button->GetRendererNormal()->GetScaleX(), 1.0f);

  // x 300 is 10 units left of the button's edge. This tap and the one on the disabled button share
  // the check below: neither may raise the count.
  Director::GetInstance()->GetEventDispatcher()->Tap({300, 640});  // beside it
  button->SetEnabled(false);
  Director::GetInstance()->GetEventDispatcher()->Tap({360, 640});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->GetRendererNormal()->GetState(), Scale9Sprite::State::Gray);
}

TEST_F(WidgetTest, ButtonWithPressedPictureSwapsPictures) {
  Button* button = Button::Create(Path("bt.png"), Path("bt_on.png"));
  button->SetPosition(360, 640);
  scene_->AddChild(button);
  Touch(TouchPhase::Began, 360, 640);
  // At reads what was last drawn, so each change of state needs a Render before its pixel is
  // checked.
  Render();
  EXPECT_EQ(At(360, 640), kBlue);
  Touch(TouchPhase::Ended, 360, 640);
  Render();
  EXPECT_EQ(At(360, 640), kGreen);
}

TEST_F(WidgetTest, ButtonWithATransparentPictureStillShowsWhatHangsOnIt) {
  Button* button = Button::Create(Path("bt.png"));
  button->SetPosition(360, 640);
  scene_->AddChild(button);
  button->GetRendererNormal()->SetOpacity(0);
  Sprite* badge = Sprite::Create(Path("bt_on.png"));
  // Halved, the badge is 50 x 25 around the button's centre and covers x 335..385. So x 360 hits
  // the badge, while x 320 is still inside the button but beside the badge.
  badge->SetScale(0.5f);
  badge->SetPosition(50, 25);
  button->GetRendererNormal()->AddChild(badge);
  Render();
  EXPECT_EQ(At(360, 640), kBlue);
  EXPECT_EQ(At(320, 640), kBlack);  // the green picture itself is not drawn
}

TEST_F(WidgetTest, ButtonRemovedInItsOwnClickStaysAliveForTheCaller) {
  Button* button = Button::Create(Path("bt.png"));
  button->SetPosition(360, 640);
  scene_->AddChild(button);
  // The removal drops the scene's reference while the button's own touch handling is still on the
  // call stack. An immediate delete would leave that code running on freed memory.
  button->AddClickEventListener(
      [](Ref* sender) { static_cast<Node*>(sender)->RemoveFromParent(); });
  Director::GetInstance()->GetEventDispatcher()->Tap({360, 640});
  EXPECT_EQ(scene_->GetChildrenCount(), 0u);
  Director::GetInstance()->StepFrames(1);  // the deferred release runs here, under ASan
}

TEST_F(WidgetTest, MenuActivatesTheItemUnderTheLiftedFinger) {
  std::vector<int> activated;
  auto item = [&](int id, float x) {
    MenuItemImage* it = MenuItemImage::Create(Path("bt.png"), Path("bt_on.png"), "",
                                              [&activated, id](Ref*) { activated.push_back(id); });
    // Item positions are relative to the menu: x 200 becomes -160 and x 500 becomes 140. The items
    // are 100 wide, so they cover 150..250 and 450..550 and do not overlap.
    it->SetPosition(x - 360, 0);  // the menu sits at the centre of the screen
    return it;
  };
  MenuItemImage* first = item(1, 200);
  MenuItemImage* second = item(2, 500);
  Menu* menu = Menu::CreateWithArray({first, second});
  scene_->AddChild(menu);

  Director::GetInstance()->GetEventDispatcher()->Tap({200, 640});
  Touch(TouchPhase::Began, 200, 640);
  EXPECT_TRUE(first->IsSelected());
  // Unlike a button, which stays pressed when the finger leaves it, a menu moves the selection
  // along with the finger, and the lift activates the item reached last.
  Touch(TouchPhase::Moved, 500, 640);  // slides onto the second item
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  Touch(TouchPhase::Ended, 500, 640);
  second->SetEnabled(false);
  Director::GetInstance()->GetEventDispatcher()->Tap({500, 640});
  // The 1 comes from the first tap and the 2 from the slide; the tap on the disabled second item
  // adds nothing.
  EXPECT_EQ(activated, (std::vector<int>{1, 2}));
  EXPECT_FALSE(second->GetNormalImage()->IsVisible() && second->GetSelectedImage()->IsVisible());
}

// 100 cells of 140 x 340 in a 720 x 870 view, as the stage list has.
class Stages : public TableViewDataSource, public TableViewDelegate {
 public:
  // Equal rows make the content 100 * 340 = 34000 high, and row i starts at 340 * i when filled
  // from the bottom.
  Size TableCellSizeForIndex(TableView*, ptrdiff_t) override { return {140, 340}; }
  ptrdiff_t NumberOfCellsInTableView(TableView*) override { return 100; }
  // Counts only cells it has to create, so made tells reuse from new cells. The index is not set
  // here; the table assigns it, and TableCellTouched reads it back.
  TableViewCell* TableCellAtIndex(TableView* table, ptrdiff_t) override {
    TableViewCell* cell = table->DequeueCell();
    if (cell == nullptr) {
      cell = TableViewCell::Create();
      ++made;
    }
    return cell;
  }
  void TableCellTouched(TableView*, TableViewCell* cell) override { touched = int(cell->GetIdx()); }

  int made = 0;
  // Starts at -1 because 0 is a valid row, so "nothing touched" stays distinct from a tap on the
  // first cell.
  int touched = -1;
};

class TableViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    table_ = TableView::Create(&stages_, {720, 870});
    table_->SetDelegate(&stages_);
    table_->SetBounceable(false);
    // The view covers y 178..1048 on the screen; the touch positions in the tests below depend on
    // this.
    table_->SetPosition(0, 178);
    scene_->AddChild(table_);
  }
  // Lists in ascending order the rows that have a live cell; CellAtIndex gives null for the
  // others.
  std::vector<ptrdiff_t> Shown() const {
    std::vector<ptrdiff_t> shown;
    for (ptrdiff_t i = 0; i < 100; ++i) {
      if (table_->CellAtIndex(i) != nullptr) shown.push_back(i);
    }
    return shown;
  }
  // Runs a frame after each move so that the motion is spread over time, which gives the flick a
  // speed. The last move already reaches toY, and no frame passes between it and the lift.
  void Drag(float fromY, float toY, int steps) {
    Touch(TouchPhase::Began, 360, fromY);
    for (int i = 1; i <= steps; ++i) {
      Touch(TouchPhase::Moved, 360, fromY + (toY - fromY) * float(i) / float(steps));
      Director::GetInstance()->StepFrames(1);
    }
    Touch(TouchPhase::Ended, 360, toY);
  }

  Stages stages_;
  TableView* table_ = nullptr;
};

TEST_F(TableViewTest, FillsFromTheBottomAndReportsItsOffsetRange) {
  EXPECT_EQ(table_->GetContentOffset(), Vec2(0, 0));
  EXPECT_EQ(table_->MinContainerOffset().y, 870.0f - 34000.0f);
  // The view is 870 high: rows 0 to 2 cover 0..1020, and row 3 would start above it. At offset
  // -340 it shows 340..1210, which is rows 1 to 3; row 0 ends exactly at 340 and no longer counts.
  EXPECT_EQ(Shown(), (std::vector<ptrdiff_t>{0, 1, 2}));
  EXPECT_EQ(table_->CellAtIndex(0)->GetPosition(), Vec2(0, 0));
  EXPECT_EQ(table_->CellAtIndex(2)->GetPosition(), Vec2(0, 680));

  table_->SetContentOffset({0, -340});  // two rows up
  EXPECT_EQ(Shown(), (std::vector<ptrdiff_t>{1, 2, 3}));

  // Top-down, cell 0 is at the top of the container: in view at the smallest offset.
  table_->SetVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
  // The smallest offset is -33130 and shows content 33130..34000, where cell 0 now sits at 33660.
  table_->SetContentOffset(table_->MinContainerOffset());
  ASSERT_NE(table_->CellAtIndex(0), nullptr);
  EXPECT_EQ(table_->CellAtIndex(0)->GetPositionY(), 34000.0f - 340);
}

TEST_F(TableViewTest, SmallMovesAreNotDrags) {
  Touch(TouchPhase::Began, 360, 500);
  // Five units stay below the drag threshold, so the list does not move and the lift still counts
  // as a tap. y 505 is 327 into the view, inside row 0.
  Touch(TouchPhase::Moved, 360, 505);
  EXPECT_FALSE(table_->IsDragging());
  Touch(TouchPhase::Ended, 360, 505);
  EXPECT_EQ(table_->GetContentOffset().y, 0.0f);
  EXPECT_EQ(stages_.touched, 0);  // still a tap on cell 0
}

TEST_F(TableViewTest, DragScrollsReusesCellsAndGlidesOn) {
  Drag(900, 300, 10);  // the list follows the finger down: later stages come in at the top
  // Ten moves of 60 units give exactly -600, so the move that starts the drag is not lost from the
  // distance.
  EXPECT_EQ(table_->GetContentOffset().y, -600);
  const float released = table_->GetContentOffset().y;
  Director::GetInstance()->StepFrames(10);
  EXPECT_LT(table_->GetContentOffset().y, released);  // it glides on after the flick
  Director::GetInstance()->StepFrames(600);
  EXPECT_FALSE(table_->IsScrolling());
  // A view 870 high can touch at most four rows of 340 at once, which leaves room for one spare
  // cell.
  EXPECT_LE(stages_.made, 5);      // cells that scroll out are refilled, not made anew
  EXPECT_EQ(stages_.touched, -1);  // a drag is not a tap
}

TEST_F(TableViewTest, AFingerThatRestsBeforeLiftingDoesNotFling) {
  Touch(TouchPhase::Began, 360, 900);
  for (float y = 880; y >= 600; y -= 20) {
    Touch(TouchPhase::Moved, 360, y);
    Director::GetInstance()->StepFrames(1);
  }
  // These frames without movement must wipe out the speed gathered by the moves before, or the
  // lift would start a glide.
  Director::GetInstance()->StepFrames(3);  // held still
  Touch(TouchPhase::Ended, 360, 600);
  const float released = table_->GetContentOffset().y;
  EXPECT_EQ(released, -300);
  Director::GetInstance()->StepFrames(30);
  EXPECT_EQ(table_->GetContentOffset().y, released);
}

TEST_F(TableViewTest, StopsAtTheEndsWithoutBouncing) {
  // Upward movement would raise the offset above 0, its largest value. The frames that follow
  // check that a glide after the lift cannot pass the end either.
  Drag(300, 900, 10);  // push up at the bottom of the list
  Director::GetInstance()->StepFrames(60);
  EXPECT_EQ(table_->GetContentOffset().y, 0.0f);

  table_->SetContentOffset(table_->MinContainerOffset());
  Drag(1000, 300, 5);  // pull down at its top
  Director::GetInstance()->StepFrames(60);
  EXPECT_EQ(table_->GetContentOffset().y, table_->MinContainerOffset().y);
}

TEST_F(TableViewTest, TapTouchesTheCellUnderTheFinger) {
  // Row 1 covers y 518..858 on the screen, so 528 is 10 units into it. The second tap, at y 100,
  // must leave the recorded row as it is.
  Director::GetInstance()->GetEventDispatcher()->Tap({360, 178 + 340 + 10});
  EXPECT_EQ(stages_.touched, 1);
  Director::GetInstance()->GetEventDispatcher()->Tap({360, 100});  // below the view
  EXPECT_EQ(stages_.touched, 1);
}

TEST_F(TableViewTest, ReloadRebuildsTheCellsInView) {
  const int before = stages_.made;
  // The live cells have to enter the reuse queue before the source is asked for new ones;
  // otherwise DequeueCell would return null and made would grow.
  table_->ReloadData();
  EXPECT_EQ(stages_.made, before);  // refilled from the reuse queue
  EXPECT_EQ(Shown(), (std::vector<ptrdiff_t>{0, 1, 2}));
}

}  // namespace
}  // namespace tev::testing
