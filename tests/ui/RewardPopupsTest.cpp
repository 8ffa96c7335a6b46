// The popups that show what was just granted: the daily greeting, the host's gold and a
// video's reward.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/PopupFixture.h"
#include "ui/EveryDayEventPopup.h"
#include "ui/GetReward.h"
#include "ui/ModalRule.h"
#include "ui/MyButton.h"
#include "ui/RewardPopup.h"

namespace {

// Popups open over screen_ but hang from scene_, so a test follows one by its parent and not by
// what is drawn.
class RewardPopupsTest : public PopupTest {
 protected:
  // Returns the concrete type so that a test can call the popup's own getters. The reference is
  // taken before the popup is shown, and input beneath is paused first.
  template <typename Popup>
  Popup* Open(Popup* popup) {
    held_.emplace_back(popup);  // looked at after it has gone
    PauseScreenInput(screen_);
    ShowPopupOver(screen_, popup);
    return popup;
  }
  // Closing detaches the popup from the scene. Asking a closed popup for its parent is valid only
  // because held_ still owns a reference to it.
  bool IsOpen(tev::Node* popup) const { return popup->GetParent() == scene_; }

  std::vector<tev::RefPtr<tev::Node>> held_;
};

TEST_F(RewardPopupsTest, DailyPopupShowsTheDaysGoldAndConfirmsOnBack) {
  CallbackCounter ok;
  auto* popup = Open(EveryDayEventPopup::CreateLayer(0, ok.Callback()));
  EXPECT_EQ(popup->GetGoldLabel()->GetString(), "30");
  PressBack();
  EXPECT_TRUE(IsOpen(popup));  // deferred to the next action step
  Step();
  EXPECT_FALSE(IsOpen(popup));
  EXPECT_EQ(ok.calls, 1);
  EXPECT_EQ(Effects(), std::vector<std::string>{"1"});
}

TEST_F(RewardPopupsTest, DailyPopupOpensFrameTitleThenContent) {
  auto* popup = Open(EveryDayEventPopup::CreateLayer(0, [] {}));
  // The label's parent holds the content, which fades in by itself after the frame and title.
  tev::Node* content = popup->GetGoldLabel()->GetParent();
  EXPECT_EQ(content->GetOpacity(), 0);
  StepSeconds(0.5f);
  const auto titles = FindNodes(popup, [](tev::Node* n) {
    auto* sprite = dynamic_cast<tev::Sprite*>(n);
    return sprite != nullptr && sprite->GetSpriteFrameName() == "main_everyday.webp";
  });
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0]->GetPosition(), tev::Vec2(360, 863));
  EXPECT_EQ(content->GetOpacity(), 0);
  // At 0.5 s the title is in place and the content still at 0; 0.2 s later, at 0.7 s, the content
  // must be fully opaque.
  StepSeconds(0.2f);
  EXPECT_EQ(content->GetOpacity(), 255);
}

TEST_F(RewardPopupsTest, DailyPopupOfAnUnknownDayShowsNoAmount) {
  auto* popup = Open(EveryDayEventPopup::CreateLayer(5, [] {}));
  // Day 5 has no gold amount. The label must still exist, with empty text and not a zero.
  EXPECT_EQ(popup->GetGoldLabel()->GetString(), "");
}

TEST_F(RewardPopupsTest, RewardPopupShowsTheAmountAndIgnoresBack) {
  CallbackCounter ok;
  auto* popup = Open(RewardPopup::CreateLayer(1500, ok.Callback()));
  EXPECT_EQ(popup->GetAmountLabel()->GetString(), "x 1500");
  PressBack();
  // Back closes the daily popup after one step, so half a second is ample for a wrong close to
  // show up.
  StepSeconds(0.5f);
  EXPECT_TRUE(IsOpen(popup));
  TapNode(ButtonShowing(popup, "bt_yes2.webp"));
  EXPECT_FALSE(IsOpen(popup));
  EXPECT_EQ(ok.calls, 1);
}

TEST_F(RewardPopupsTest, RewardAmountSitsOnItsPlate) {
  // Three and four digits, so that both a narrow and a wide number are checked against the plate.
  for (int amount : {300, 1500}) {
    auto* popup = Open(RewardPopup::CreateLayer(amount, [] {}));
    StepSeconds(1.0f);  // the frame has popped open
    // The predicate accepts sprites alone, which makes the static_cast valid; front() needs the
    // plate to be in the tree.
    auto* plate = static_cast<tev::Sprite*>(FindNodes(popup, [](tev::Node* n) {
                                              auto* sprite = dynamic_cast<tev::Sprite*>(n);
                                              return sprite != nullptr &&
                                                     sprite->GetSpriteFrameName() ==
                                                         "result/result_multi_reward.webp";
                                            }).front());
    for (tev::Vec2 point : InnerPoints(popup->GetAmountLabel(), 2.0f)) {
      EXPECT_TRUE(OpaqueUnder(plate, point)) << amount << " at " << point.x << ", " << point.y;
    }
    // Removed so that the next amount is not opened over this one.
    popup->RemoveFromParent();
  }
}

TEST_F(RewardPopupsTest, GetRewardShowsTheKindsIconAndCount) {
  struct Case {
    int kind;
    const char* icon;
    const char* count;
  };
  // Kind -1 is the gold grant of 30, and 0 to 2 are single items. An unknown kind such as 7 falls
  // back to the gold picture but keeps the count of 1.
  const Case cases[] = {
      {-1, "getgold.png", "30"},
      {0, "ingame_item_boom.webp", "1"},
      {1, "ingame_item_teleport.webp", "1"},
      {2, "ingame_item_hint.webp", "1"},
      {7, "getgold.png", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Icon and count are set by CreateLayer, so the popup need not be opened. The callback comes
    // first here, unlike in the other two popups.
    auto* popup = GetReward::CreateLayer([] {}, c.kind);
    EXPECT_EQ(popup->GetIcon()->GetSpriteFrameName(), c.icon);
    EXPECT_EQ(popup->GetCountLabel()->GetString(), c.count);
  }
}

TEST_F(RewardPopupsTest, GetRewardIgnoresBackAndConfirmsSilently) {
  CallbackCounter ok;
  auto* popup = Open(GetReward::CreateLayer(ok.Callback(), 1));
  PressBack();
  Step(2);
  EXPECT_TRUE(IsOpen(popup));
  // Drops what was recorded so far, so the empty Effects() below speaks for the tap alone.
  ClearRecords();
  TapNode(ButtonShowing(popup, "btnok.png"));
  EXPECT_FALSE(IsOpen(popup));
  EXPECT_EQ(ok.calls, 1);
  EXPECT_TRUE(Effects().empty());
}

}  // namespace
