// ScrollMenu: taps inside the list's band press items, travel past 30 units scrolls instead,
// and the touch still reaches listeners beneath.
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/MenuItem.h"
#include "tests/support/PopupFixture.h"
#include "ui/ScrollMenu.h"

namespace {

class ScrollMenuTest : public PopupTest {
 protected:
  // One item of 200 x 1000 units covering the whole band (y 100..1100). Items sit relative
  // to the screen's centre, as in every menu.
  void SetUp() override {
    // Has to run first, because the menu is added to screen_ below.
    PopupTest::SetUp();
    item_ = tev::MenuItemImage::Create();
    item_->SetContentSize({200, 1000});
    item_->SetAnchorPoint({0.5f, 0.5f});
    // The band's middle is y 600, which is 40 below the screen's centre at 640. Half of the 1000
    // units each way then gives 100..1100.
    item_->SetPosition(0, -40);
    item_->SetCallback([this](tev::Ref*) { ++presses_; });
    menu_ = ScrollMenu::createWithItem(item_);
    screen_->AddChild(menu_);
  }
  // Goes through the real dispatcher with one fixed touch id, so the three phases of a drag belong
  // to the same touch.
  static void Touch(tev::TouchPhase phase, tev::Vec2 at) {
    tev::Director::GetInstance()->GetEventDispatcher()->DispatchTouch(phase, 0, at);
  }
  // A single move jumps straight to the end, so the whole travel is judged at once.
  void Drag(tev::Vec2 from, tev::Vec2 to) {
    Touch(tev::TouchPhase::Began, from);
    Touch(tev::TouchPhase::Moved, to);
    Touch(tev::TouchPhase::Ended, to);
  }

  tev::MenuItemImage* item_ = nullptr;
  ScrollMenu* menu_ = nullptr;
  int presses_ = 0;
};

TEST_F(ScrollMenuTest, TravelOfThirtyPressesAndThirtyOneScrolls) {
  struct Case {
    tev::Vec2 from, to;
    int presses;
  };
  // Each axis is judged by itself: 30 on both at once still presses, though the straight distance
  // is about 42, while 31 on either axis does not. The last four rows test the start point: 150
  // and 1020 press, 149 and 1021 do not, although they lie on the item and travel less than 30.
  const Case cases[] = {
      {{360, 600}, {360, 600}, 1},   {{360, 600}, {360, 630}, 1}, {{360, 600}, {360, 569}, 0},
      {{360, 600}, {390, 570}, 1},   {{360, 600}, {391, 600}, 0}, {{360, 600}, {329, 600}, 0},
      {{360, 1020}, {360, 1020}, 1}, {{360, 150}, {360, 150}, 1}, {{360, 1021}, {360, 1000}, 0},
      {{360, 149}, {360, 160}, 0},
  };
  for (const Case& c : cases) {
    presses_ = 0;
    Drag(c.from, c.to);
    EXPECT_EQ(presses_, c.presses)
        << "from (" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y << ")";
    // Pressed or scrolled, the item must not stay highlighted after the touch ends.
    EXPECT_FALSE(item_->IsSelected());
  }
}

TEST_F(ScrollMenuTest, TheListBeneathHearsTheSameTouch) {
  int beneath = 0;
  auto* listener = tev::EventListenerTouchOneByOne::Create();
  listener->onTouchBegan = [&](tev::Touch*, tev::Event*) {
    ++beneath;
    return true;
  };
  tev::Node* list = tev::Node::Create();
  // Order -1 puts the list under the menu, so its count shows that the menu does not swallow a
  // touch it acts on.
  screen_->AddChild(list, -1);
  tev::Director::GetInstance()->GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(
      listener, list);
  Tap({360, 600});
  EXPECT_EQ(presses_, 1);
  EXPECT_EQ(beneath, 1);
}

}  // namespace
