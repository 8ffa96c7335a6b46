// The stage list: where each stage sits, how its button looks for the player's progress, and
// where the list is scrolled to.
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/TableView.h"
#include "state/FileManager.h"
#include "tests/support/MainSceneFixture.h"
#include "ui/ListItemDelegate.h"

namespace {

// Checks the stage list at two levels. The first two tests call the delegate's static functions
// directly, with no scene, for the place and look of a stage button; the rest open the main scene
// and read the table, its cells and their buttons. Stages count from 1, ten to a cell in two rows
// of five, and cells stack from the bottom up. Stars are set before OpenMainScene, because opening
// picks the scroll offset from the player's progress.
TEST(StageSlotGeometry, TenSlotsWindUpTheCell) {
  struct Case {
    int slot;
    int stage;  // in cell 3
    tev::Vec2 position;
  };
  // Cell 3 holds stages 31 to 40, and a slot's stage is (3 + 1) * 10 - slot. The path winds: 31 to
  // 35 run left to right along the lower row, then 36 sits right above 35 and the upper row runs
  // back to 40 on the left.
  const Case cases[] = {
      {0, 40, {80, 242.5f}}, {1, 39, {220, 242.5f}}, {4, 36, {640, 242.5f}},
      {5, 35, {640, 72.5f}}, {6, 34, {500, 72.5f}},  {9, 31, {80, 72.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(ListItemDelegate::StageOfSlot(3, c.slot), c.stage);
    EXPECT_EQ(ListItemDelegate::SlotPosition(c.slot), c.position);
  }
}

TEST(StageSlotLook, ByProgressAndStars) {
  struct Case {
    const char* what;
    int stage;
    // Zero-based index of the last stage in the unbroken run of cleared ones, -1 for none. With 2,
    // stages 1 to 3 are cleared and stage 4 is next.
    int clearIndex;
    int star;
    const char* image;
    const char* font;
    bool enabled;
    // True just for the next stage while it has no stars; with stars already recorded it stays
    // still.
    bool hops;
  };
  // Picture and font are chosen separately. Stage 4 beyond a gap keeps its two-star picture, yet
  // its locked font and disabled state follow the progress.
  const Case cases[] = {
      {"fresh player, stage 1", 1, -1, 0, "main_stage_bt_unlock.webp", "fonts/stage_num_unlock.fnt",
       true, true},
      {"fresh player, stage 2", 2, -1, 0, "main_stage_bt_star0.webp", "fonts/stage_num_lock.fnt",
       false, false},
      {"three stars", 1, 2, 3, "main_stage_bt_star3.webp", "fonts/stage_num.fnt", true, false},
      {"two stars", 2, 2, 2, "main_stage_bt_star2.webp", "fonts/stage_num.fnt", true, false},
      {"one star", 3, 2, 1, "main_stage_bt_star1.webp", "fonts/stage_num.fnt", true, false},
      {"next after the run", 4, 2, 0, "main_stage_bt_unlock.webp", "fonts/stage_num_unlock.fnt",
       true, true},
      {"beyond the next", 5, 2, 0, "main_stage_bt_star0.webp", "fonts/stage_num_lock.fnt", false,
       false},
      // Stars on 1, 2 and 4: the run ends at 2, so 3 is next and 4 is locked despite its stars.
      {"gap: the missing stage", 3, 1, 0, "main_stage_bt_unlock.webp", "fonts/stage_num_unlock.fnt",
       true, true},
      {"gap: stars beyond it", 4, 1, 2, "main_stage_bt_star2.webp", "fonts/stage_num_lock.fnt",
       false, false},
      {"next stage with stars recorded", 3, 1, 2, "main_stage_bt_star2.webp", "fonts/stage_num.fnt",
       true, false},
      {"negative stars", 2, 5, -1, "main_stage_bt_unlock.webp", "fonts/stage_num.fnt", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StageSlotLook look = ListItemDelegate::LookOfStage(c.stage, c.clearIndex, c.star);
    EXPECT_EQ(look.image, c.image);
    EXPECT_EQ(look.font, c.font);
    EXPECT_EQ(look.enabled, c.enabled);
    EXPECT_EQ(look.hops, c.hops);
  }
}

class StageListTest : public MainSceneTest {};

TEST_F(StageListTest, HundredCellsOfTheSameSizeFillFromTheBottom) {
  OpenMainScene();
  tev::TableView* table = mainLayer_->GetStageTable();
  EXPECT_EQ(table->GetVerticalFillOrder(), tev::TableView::VerticalFillOrder::BottomUp);
  EXPECT_EQ(table->GetViewSize(), tev::Size(720, 870));
  // 100 cells of 340: the lowest offset shows the top of cell 99.
  EXPECT_FLOAT_EQ(table->MinContainerOffset().y, 870.0f - 100 * 340.0f);
  // Cells stack upward from y = 0, so cell 1 starts one cell height above cell 0.
  EXPECT_EQ(table->CellAtIndex(0)->GetPosition(), tev::Vec2(0, 0));
  EXPECT_EQ(table->CellAtIndex(1)->GetPosition(), tev::Vec2(0, 340));
}

TEST_F(StageListTest, FreshPlayerSeesStageOneHopAndTheRestLocked) {
  OpenMainScene();
  EXPECT_EQ(mainLayer_->GetStageTable()->GetContentOffset(), tev::Vec2(0, 0));

  tev::MenuItemImage* first = StageItem(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsEnabled());
  EXPECT_EQ(first->GetNormalImage()->GetSpriteFrameName(), "main_stage_bt_unlock.webp");
  // The one running action is the hop that marks the next stage.
  EXPECT_EQ(first->GetNumberOfRunningActions(), 1);
  auto* number = dynamic_cast<tev::Label*>(first->GetChildByTag(ListItemDelegate::kLabelTag));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetString(), "1");
  EXPECT_EQ(number->GetBMFontFilePath(), "fonts/stage_num_unlock.fnt");

  tev::MenuItemImage* second = StageItem(2);
  EXPECT_FALSE(second->IsEnabled());
  EXPECT_TRUE(second->GetDisabledImage()->IsVisible());
  // The lock is the button's disabled picture, separate from the star0 picture that LookOfStage
  // gives a locked stage without stars.
  EXPECT_EQ(second->GetDisabledImage()->GetSpriteFrameName(), "main_stage_bt_lock.webp");
  EXPECT_EQ(second->GetNumberOfRunningActions(), 0);
  // The selected picture is the normal one in grey.
  EXPECT_EQ(first->GetSelectedImage()->GetColor(), tev::Color3B(166, 166, 166));
}

TEST_F(StageListTest, HopWobblesSquashesAndJumpsForEver) {
  OpenMainScene();
  Step(10);
  mainLayer_->GetStageTable()->ReloadData();  // a fresh button starts its hop
  // Fetched after the reload, since the hop to be timed belongs to the fresh button.
  tev::MenuItemImage* first = StageItem(1);
  // Times add up from the start of the hop: tilted at 0.15 s, squashed at 0.5 s, at the top of the
  // jump at 0.7 s and back at rest at 0.9 s.
  StepSeconds(0.15f);
  EXPECT_NEAR(first->GetRotation(), -3.0f, 0.01f);
  StepSeconds(0.15f + 0.2f);
  EXPECT_NEAR(first->GetScaleX(), 1.2f, 0.01f);
  EXPECT_NEAR(first->GetScaleY(), 0.8f, 0.01f);
  EXPECT_NEAR(first->GetPositionY(), -15.0f, 0.01f);
  StepSeconds(0.2f);
  EXPECT_NEAR(first->GetPositionY(), 30.0f, 0.01f);
  StepSeconds(0.2f);
  EXPECT_NEAR(first->GetPositionY(), 0.0f, 0.01f);
  EXPECT_NEAR(first->GetScaleX(), 1.0f, 0.01f);
  EXPECT_EQ(first->GetNumberOfRunningActions(), 1);
}

TEST_F(StageListTest, ScrollsTheNextStageRowToTheBottom) {
  struct Case {
    int cleared;  // stages 1..cleared with stars
    float offsetY;
  };
  // A row is 170 high and holds five stages, so the offset is -170 * (cleared / 5) in whole
  // numbers. After 10 the next stage, 11, is in the third row, giving -340; after 4 it is still in
  // the first; after 5 it opens the second.
  for (const Case c : {Case{10, -340.0f}, Case{4, 0.0f}, Case{5, -170.0f}}) {
    SCOPED_TRACE(c.cleared);
    SetStars(std::vector<int>(static_cast<size_t>(c.cleared), 3));
    ASSERT_EQ(main_->GetStageClearIndex(), c.cleared - 1);
    OpenMainScene();
    EXPECT_EQ(mainLayer_->GetStageTable()->GetContentOffset(), tev::Vec2(0, c.offsetY));
  }
}

TEST_F(StageListTest, TheScrollStopsAtTheTopOfTheList) {
  // With 1000 stages cleared the row rule would ask for -170 * 200 = -34000, past the table's
  // lowest offset of 870 - 34000 = -33130, so the scroll has to stop there.
  SetStars(std::vector<int>(1000, 1));
  OpenMainScene();
  tev::TableView* table = mainLayer_->GetStageTable();
  EXPECT_EQ(table->GetContentOffset(), table->MinContainerOffset());
  tev::MenuItemImage* last = StageItem(1000);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetNormalImage()->GetSpriteFrameName(), "main_stage_bt_star1.webp");
}

TEST_F(StageListTest, CellsScrolledBackInShowTheirOwnStages) {
  SetStars({3, 2});
  OpenMainScene();
  tev::TableView* table = mainLayer_->GetStageTable();
  // 3400 / 340 = 10, so cell 10 now sits at the bottom of the view and cell 0 is far outside it.
  table->SetContentOffset({0, -3400});  // cells 10 and up
  EXPECT_EQ(table->CellAtIndex(0), nullptr);
  table->SetContentOffset({0, 0});
  ASSERT_NE(StageItem(2), nullptr);
  EXPECT_EQ(StageItem(2)->GetNormalImage()->GetSpriteFrameName(), "main_stage_bt_star2.webp");
  // Stages 1 and 2 are cleared, so only stage 3 may hop. A cell that came back with another
  // stage's state would show the wrong picture or a stray hop here.
  EXPECT_EQ(StageItem(3)->GetNumberOfRunningActions(), 1);
  EXPECT_EQ(StageItem(4)->GetNumberOfRunningActions(), 0);
}

TEST_F(StageListTest, AReloadDuringAFlickLeavesTheListAtTheProgress) {
  SetStars(std::vector<int>(10, 3));
  FileManager::GetInstance()->WriteUserFile(main_->GetUser());  // what the reload reads
  OpenMainScene();
  tev::EventDispatcher* events = tev::Director::GetInstance()->GetEventDispatcher();
  tev::Vec2 finger(360, 900);
  events->DispatchTouch(tev::TouchPhase::Began, 0, finger);
  // Three moves of 60 with a step after each let time pass during the drag, so the finger lifts
  // off with speed.
  for (int i = 0; i < 3; ++i) {
    finger.y -= 60;
    events->DispatchTouch(tev::TouchPhase::Moved, 0, finger);
    Step();
  }
  events->DispatchTouch(tev::TouchPhase::Ended, 0, finger);
  Step();
  // Without this the list might already be at rest, and the reload would have no flick to stop.
  ASSERT_TRUE(mainLayer_->GetStageTable()->IsScrolling());

  ReceiveHostMessage({'r'});
  // Enough frames for any speed left from the flick to show: the list would drift away from -340,
  // the row of stage 11.
  Step(30);
  EXPECT_EQ(mainLayer_->GetStageTable()->GetContentOffset(), tev::Vec2(0, -340));
}

}  // namespace
