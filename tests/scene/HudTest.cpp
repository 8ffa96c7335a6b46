// The HUD on its own: it shows what a HudState says, and nothing of the scene behind it.
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "scene/GameHud.h"
#include "scene/MatchHeader.h"
#include "tests/support/SceneFixture.h"

namespace {

// Each test fills a HudState by hand, hands it to Refresh and reads back the visibility, position
// and text of the HUD's nodes. SetUp hangs the HUD under a bare node, so no board or game scene
// supplies the values. A default HudState stands for free play of a stage, and the tests set just
// the fields they care about. Changing one field and refreshing again ties the difference in the
// nodes to that field.
class HudTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    root_ = tev::Node::Create();
    hud_.Build(root_.Get(), 1, {});
  }

  // Holds the node that Build gets as a raw pointer. Being declared before hud_, it is destroyed
  // after it.
  tev::RefPtr<tev::Node> root_;
  GameHud hud_;
};

// One control type with the layout it should give. The name becomes the test's suffix, so it must
// be unique and made of letters and digits. padAt counts for nothing when pad is false.
struct ControlCase {
  const char* name;
  int control;
  bool pad;  // shown
  tev::Vec2 padAt;
  tev::Vec2 restartAt;
  tev::Vec2 itemsAt;
};

class HudControlsTest : public HudTest, public ::testing::WithParamInterface<ControlCase> {};

// The group is reached through a button in it, so the undo button must stay a direct child of the
// node that Refresh moves and hides.
tev::Node* RestartGroup(const GameHud& hud) {
  return hud.GetUndoButton()->GetParent();
}

tev::Node* ItemGroup(const GameHud& hud) {
  return hud.GetItemButton(ITEM_BOMB)->GetParent();
}

}  // namespace

// In free play the controls stand where the control type puts them; a control type the
// device file should not hold gets the default layout.
TEST_P(HudControlsTest, PlacesTheControlsOfTheControlTypeInFreePlayOnly) {
  const ControlCase& c = GetParam();
  HudState state;
  state.control = c.control;
  hud_.Refresh(state);
  EXPECT_EQ(hud_.GetPadGroup()->IsVisible(), c.pad);
  if (c.pad) {
    EXPECT_EQ(hud_.GetPadGroup()->GetPosition(), c.padAt);
  }
  EXPECT_TRUE(RestartGroup(hud_)->IsVisible());
  EXPECT_EQ(RestartGroup(hud_)->GetPosition(), c.restartAt);
  EXPECT_TRUE(ItemGroup(hud_)->IsVisible());
  EXPECT_EQ(ItemGroup(hud_)->GetPosition(), c.itemsAt);

  // The control type stays as it was, so the phase alone must hide all three groups.
  state.gamePhase = GAME_PHASE_BOMB;
  hud_.Refresh(state);
  EXPECT_FALSE(hud_.GetPadGroup()->IsVisible());
  EXPECT_FALSE(RestartGroup(hud_)->IsVisible());
  EXPECT_FALSE(ItemGroup(hud_)->IsVisible());
}

// The two pad layouts mirror each other across a width of 720: 158 + 562 and 543 + 177. Dragging
// needs no pad, so its two groups share the row at y 65. The unknown type 7 expects the same
// places as PadRight.
INSTANTIATE_TEST_SUITE_P(
    Controls, HudControlsTest,
    ::testing::Values(
        ControlCase{"PadLeft", CONTROL_PAD_LEFT, true, {158, 162}, {543, 177}, {543, 65}},
        ControlCase{"PadRight", CONTROL_PAD_RIGHT, true, {562, 162}, {177, 177}, {177, 65}},
        ControlCase{"Drag", CONTROL_DRAG, false, {}, {543, 65}, {177, 65}},
        ControlCase{"Unknown", 7, true, {562, 162}, {177, 177}, {177, 65}}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

TEST_F(HudTest, AStageShowsItsCountsAndItsPauseUntilTheEnd) {
  HudState state;
  // The first two counts belong to the bomb and the teleport, as the button texts below show.
  state.items = {2, 0, 1};
  state.moves = 4;
  state.target = 20;
  state.stage = 12;
  hud_.Refresh(state);
  EXPECT_EQ(hud_.GetMovesLabel()->GetString(), "4");
  EXPECT_TRUE(ShowsText(hud_.GetLayer(), "20"));
  EXPECT_TRUE(ShowsText(hud_.GetLayer(), "12"));
  EXPECT_TRUE(ShowsText(hud_.GetItemButton(ITEM_BOMB), "2"));
  EXPECT_TRUE(ShowsText(hud_.GetItemButton(ITEM_TELEPORT), "0"));
  EXPECT_TRUE(hud_.GetPauseButton()->IsVisible());
  EXPECT_TRUE(hud_.GetItemButton(ITEM_HINT)->IsVisible());
  EXPECT_FALSE(hud_.GetMatchHeader()->IsVisible());

  state.gamePhase = GAME_PHASE_OVER;
  hud_.Refresh(state);
  EXPECT_FALSE(hud_.GetPauseButton()->IsVisible());
  EXPECT_TRUE(hud_.GetMovesLabel()->IsVisible());
}

TEST_F(HudTest, AMatchShowsItsHeaderAndOnlyTheItemsOwned) {
  HudState state;
  state.mode = GAME_MODE_MULTI;
  // The third count is 1, yet the hint button must be hidden: a match leaves it out even when one
  // is owned.
  state.items = {0, 1, 1};
  state.ownBoxes = 1;
  state.opponentBoxes = 2;
  state.boxCount = 3;
  hud_.Refresh(state);
  EXPECT_TRUE(hud_.GetMatchHeader()->IsVisible());
  EXPECT_EQ(hud_.GetMatchHeader()->GetCount(0)->GetString(), "1/3");
  EXPECT_EQ(hud_.GetMatchHeader()->GetCount(1)->GetString(), "2/3");
  EXPECT_FALSE(hud_.GetPauseButton()->IsVisible());
  EXPECT_FALSE(hud_.GetMovesLabel()->IsVisible());
  EXPECT_FALSE(hud_.GetItemButton(ITEM_HINT)->IsVisible());
  EXPECT_FALSE(hud_.GetItemButton(ITEM_BOMB)->IsEnabled());
  EXPECT_TRUE(hud_.GetItemButton(ITEM_TELEPORT)->IsEnabled());
}
