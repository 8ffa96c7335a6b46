// Keys and a controller alone: the focus moves over what a finger could tap now, confirm taps
// it as a finger would, a held arrow steps at the pad's rate, the wheel drags a list.
#include "desktop/KeyboardPlay.h"

#include <gtest/gtest.h>

#include <map>

#include "desktop/Launch.h"
#include "desktop/TapTargets.h"
#include "engine/base/Director.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/TableView.h"

namespace tev::testing {
namespace {

using desktop::KeyboardPlay;

// A scene of buttons, each counting its clicks by name.
class KeyboardPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::GetInstance()->Reset();
    scene_ = Scene::Create();
    Director::GetInstance()->RunWithScene(scene_);
  }
  void TearDown() override {
    desktop::SetSteering(nullptr, 0.3);
    Director::GetInstance()->Reset();
  }

  Button* AddButton(Node* parent, const std::string& name, Vec2 at) {
    Button* button = Button::Create();
    button->SetContentSize({100, 60});
    button->SetPosition(at);
    button->SetName(name);
    button->AddClickEventListener([this, name](Ref*) { ++clicks_[name]; });
    parent->AddChild(button);
    return button;
  }

  std::vector<std::string> TargetNames() const {
    std::vector<std::string> names;
    for (const auto& target : desktop::FindTapTargets(scene_))
      names.push_back(target.node->GetName());
    return names;
  }

  // Where the focus ring would go, by the button under it.
  std::string Focused() {
    const auto box = play_.FocusBox();
    if (!box) return "";
    for (const auto& target : desktop::FindTapTargets(scene_)) {
      if (target.box.origin == box->origin) return target.node->GetName();
    }
    return "?";
  }

  Scene* scene_ = nullptr;
  KeyboardPlay play_;
  std::map<std::string, int> clicks_;
};

TEST_F(KeyboardPlayTest, TargetsAreWhatATouchWouldReachNow) {
  AddButton(scene_, "live", {200, 300});
  AddButton(scene_, "disabled", {400, 300})->SetEnabled(false);
  AddButton(scene_, "hidden", {600, 300})->SetVisible(false);
  AddButton(scene_, "off-screen", {900, 300});
  Layer* paused = Layer::Create();
  scene_->AddChild(paused);
  AddButton(paused, "under-popup", {200, 600});
  Director::GetInstance()->GetEventDispatcher()->PauseEventListenersForTarget(paused, true);
  ClippingNode* clip = ClippingNode::Create();
  clip->SetClippingRegion({0, 800, 720, 200});
  scene_->AddChild(clip);
  AddButton(clip, "in-clip", {200, 850});
  AddButton(clip, "clipped-away", {200, 1100});

  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"live", "in-clip"}));
  Director::GetInstance()->GetEventDispatcher()->ResumeEventListenersForTarget(paused, true);
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"live", "under-popup", "in-clip"}));
}

TEST_F(KeyboardPlayTest, ArrowsMoveTheFocusAndConfirmTapsWhatItShows) {
  // The positions are the buttons' lower-left corners; D's centre lies nearest the screen's.
  AddButton(scene_, "A", {150, 370});
  AddButton(scene_, "B", {450, 370});
  AddButton(scene_, "C", {150, 670});
  AddButton(scene_, "D", {450, 670});
  EXPECT_EQ(Focused(), "");  // nothing shows before a key asks
  play_.OnArrow(KeyCode::Left, true);
  play_.OnArrow(KeyCode::Left, false);
  EXPECT_EQ(Focused(), "D");  // the first key shows the focus where it is
  const struct {
    KeyCode key;
    const char* lands;
  } moves[] = {{KeyCode::Left, "C"},  {KeyCode::Left, "C"}, {KeyCode::Down, "A"},
               {KeyCode::Right, "B"}, {KeyCode::Up, "D"},   {KeyCode::Down, "B"}};
  for (const auto& move : moves) {
    play_.OnArrow(move.key, true);
    EXPECT_EQ(Focused(), move.lands);
  }
  // A finger down on B's centre with the key, lifted with it: one click, nobody else's.
  play_.OnConfirm(true);
  EXPECT_TRUE(clicks_.empty());
  play_.OnConfirm(false);
  EXPECT_EQ(clicks_, (std::map<std::string, int>{{"B", 1}}));

  // The mouse hides the ring; the next confirm only shows it again.
  play_.OnPointer();
  EXPECT_EQ(Focused(), "");
  play_.OnConfirm(true);
  play_.OnConfirm(false);
  EXPECT_EQ(Focused(), "B");
  EXPECT_EQ(clicks_["B"], 1);
}

TEST_F(KeyboardPlayTest, AGoneButtonHandsTheFocusToTheNearestOnTheNextKey) {
  Button* a = AddButton(scene_, "A", {150, 370});
  AddButton(scene_, "far", {450, 1100});
  AddButton(scene_, "near", {150, 500});
  play_.OnConfirm(true);  // shows the focus on "near" (nearest the centre)
  play_.OnArrow(KeyCode::Down, true);
  ASSERT_EQ(Focused(), "A");
  a->RemoveFromParent();
  EXPECT_EQ(Focused(), "");
  play_.OnArrow(KeyCode::Up, true);
  EXPECT_EQ(Focused(), "near");
}

TEST_F(KeyboardPlayTest, AHeldArrowStepsAtThePadsRateWhileTheArrowsSteer) {
  bool steering = true;
  desktop::SetSteering([&steering] { return steering; }, 0.3);
  int releases = 0;
  auto* keys = EventListenerKeyboard::Create();
  keys->onKeyReleased = [&releases](KeyCode key, Event*) { releases += key == KeyCode::Right; };
  Director::GetInstance()->GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(keys,
                                                                                        scene_);
  play_.OnArrow(KeyCode::Right, true);
  EXPECT_EQ(releases, 1);  // at once
  // 0.3 s is 18 frames; the next step comes 2 frames later, once the worker is idle.
  for (int frame = 1; frame <= 60; ++frame) {
    play_.OnFrame();
    EXPECT_EQ(releases, 1 + frame / 20) << frame;
  }
  play_.OnArrow(KeyCode::Right, false);
  for (int frame = 0; frame < 60; ++frame) play_.OnFrame();
  EXPECT_EQ(releases, 4);
  // A popup coming up ends the walk.
  play_.OnArrow(KeyCode::Right, true);
  steering = false;
  for (int frame = 0; frame < 60; ++frame) play_.OnFrame();
  EXPECT_EQ(releases, 5);
  EXPECT_EQ(Focused(), "");  // no ring while steering or after it
}

// Twenty rows of 170 units, a view of 870.
class Rows : public TableViewDataSource {
 public:
  Size TableCellSizeForIndex(TableView*, ptrdiff_t) override { return {720, 170}; }
  TableViewCell* TableCellAtIndex(TableView* table, ptrdiff_t) override {
    TableViewCell* cell = table->DequeueCell();
    return cell != nullptr ? cell : TableViewCell::Create();
  }
  ptrdiff_t NumberOfCellsInTableView(TableView*) override { return 20; }
};

TEST_F(KeyboardPlayTest, TheWheelDragsTheListUnderTheMouseOneRowANotchWithoutGliding) {
  Rows rows;
  TableView* table = TableView::Create(&rows, {720, 870});
  table->SetPosition(0, 178);
  table->SetBounceable(false);
  scene_->AddChild(table);
  table->ReloadData();
  Director* director = Director::GetInstance();
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      play_.OnFrame();
      director->Step(1.0f / 60);
    }
  };
  play_.OnWheel({360, 600}, 1.0f);
  frames(30);
  EXPECT_FLOAT_EQ(table->GetContentOffset().y, -170);  // away from the player: higher rows
  play_.OnWheel({360, 600}, 1.0f);
  play_.OnWheel({360, 600}, 1.0f);
  frames(30);
  EXPECT_FLOAT_EQ(table->GetContentOffset().y, -510);
  play_.OnWheel({360, 600}, -2.0f);
  frames(30);
  EXPECT_FLOAT_EQ(table->GetContentOffset().y, -170);
}

}  // namespace
}  // namespace tev::testing
