// The main scene as a player meets it: its controls, the host's messages, the daily reward,
// the video buttons and the quit question. (The stages and the option panel it opens, through
// the app's wiring, are tried in the app's suite.)
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Clock.h"
#include "state/FileManager.h"
#include "state/TextManager.h"
#include "tests/support/MainSceneFixture.h"
#include "ui/MyButton.h"

namespace {

// Plays the main scene through its fixture: a test edits the player's record, opens the scene,
// sends host messages, taps or back presses, and then reads popups, labels and who hears input.
// The record is set before OpenMainScene, because the scene builds its controls from it. Host
// messages and the back key take effect in a later Step, so several tests look both before and
// after one. An open popup holds the input, and closing it hands input back to whatever lay
// beneath.
class MainSceneFlowTest : public MainSceneTest {};

TEST_F(MainSceneFlowTest, BuildsItsControlsFromThePlayerState) {
  main_->GetUser()->gold = 1234;
  OpenMainScene();
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetString(), "1234");
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetBMFontFilePath(), "fonts/num_stageon.fnt");
  ASSERT_NE(mainLayer_->GetGoldVideoButton(), nullptr);
  ASSERT_NE(mainLayer_->GetItemVideoButton(), nullptr);
  EXPECT_TRUE(IsShown(mainLayer_->GetGoldVideoButton()));
  for (const char* frame :
       {"main_top_bt_option.webp", "main_bt_shop.webp", "gold.png", "item.png"}) {
    EXPECT_NE(ButtonShowing(mainLayer_, frame), nullptr) << frame;
  }
  // The whole list is compared, so a second track, or a second start of the same one, fails too.
  EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"7"});
}

TEST_F(MainSceneFlowTest, GoldOfAnySizeStaysBetweenTheCoinAndTheSlotsEnd) {
  // The ends of the range matter here: 0 is the shortest text, and 2147483647, the largest 32-bit
  // int, is the longest at ten digits.
  for (int gold : {0, 1234, 2147483647}) {
    SCOPED_TRACE(gold);
    main_->GetUser()->gold = gold;
    OpenMainScene();
    tev::Label* label = mainLayer_->GetGoldLabel();
    EXPECT_EQ(label->GetString(), std::to_string(gold));
    // In the gold plate: the coin ends at x = 50, the label's anchor is at x = 160.
    const tev::Rect box = label->GetBoundingBox();
    EXPECT_GE(box.origin.x, 50.0f);
    EXPECT_LE(box.origin.x + box.size.width, 160.0f + 0.01f);
    // Only the ten-digit amount skips this check: it may be shrunk to fit, while everyday amounts
    // must keep their full size.
    if (gold < 100000) {
      EXPECT_EQ(label->GetScale(), 1.0f);
    }
  }
}

TEST_F(MainSceneFlowTest, VideoButtonsShowOnlyUnderTheirDailyLimits) {
  struct Case {
    int goldVideos;
    int itemVideos;
    bool goldButton;
    bool itemButton;
  };
  // The limits are 30 gold videos and 5 item videos. The first case is one below both, the second
  // exactly on both, and the third shows that one spent limit leaves the other button alone.
  for (const Case c :
       {Case{29, 4, true, true}, Case{30, 5, false, false}, Case{0, 5, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.goldVideos << " " << c.itemVideos);
    main_->GetUser()->seeGoldAdCount = c.goldVideos;
    main_->GetUser()->seeItemAdCount = c.itemVideos;
    OpenMainScene();
    // A button at its limit still exists and is merely not shown, so the pointers must be valid in
    // the hidden cases as well.
    ASSERT_NE(mainLayer_->GetGoldVideoButton(), nullptr);
    ASSERT_NE(mainLayer_->GetItemVideoButton(), nullptr);
    EXPECT_EQ(IsShown(mainLayer_->GetGoldVideoButton()), c.goldButton);
    EXPECT_EQ(IsShown(mainLayer_->GetItemVideoButton()), c.itemButton);
  }
}

TEST_F(MainSceneFlowTest, ANewDayOffersTheVideosUsedUpTheDayBefore) {
  UserInfo* user = main_->GetUser();
  // 86400 seconds is one day, so the last visit falls on the day before. The counts below sit at
  // their limits and would hide both buttons if the new day did not reset them.
  user->lastAccessEventTime = tev::NowSeconds() - 86400;
  user->seeGoldAdCount = 30;
  user->seeItemAdCount = 5;
  OpenMainScene();
  Step();
  ASSERT_NE(PopupOfKind("EveryDayEventPopup"), nullptr);
  // The greeting holds the input, so it has to close before the video button can be tapped.
  PressBack();
  Step();
  ASSERT_NE(mainLayer_->GetGoldVideoButton(), nullptr);
  ASSERT_NE(mainLayer_->GetItemVideoButton(), nullptr);
  EXPECT_TRUE(IsShown(mainLayer_->GetGoldVideoButton()));
  EXPECT_TRUE(IsShown(mainLayer_->GetItemVideoButton()));
  // Being visible is not enough: the tap shows that the button also answers after the reset.
  TapNode(mainLayer_->GetGoldVideoButton());
  EXPECT_NE(PopupOfKind("AddGoldAd"), nullptr);
}

TEST_F(MainSceneFlowTest, ReloadMessageRefreshesInTheNextStep) {
  OpenMainScene();
  main_->AddGold(70);
  main_->WriteUserInfo(false, false);  // the host's reload reads the saved record
  ReceiveHostMessage({'r'});
  // The message has arrived but is not handled yet, so the label still shows the starting 100; the
  // next step brings 100 + 70.
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetString(), "100");
  Step();
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetString(), "170");
}

TEST_F(MainSceneFlowTest, HostGoldOpensTheRewardPopupUntilConfirmed) {
  OpenMainScene();
  // The four bytes after the 'w' are the amount, highest byte first: 1 * 256 + 44.
  ReceiveHostMessage({'w', 0, 0, 1, 44});          // 300
  EXPECT_EQ(PopupOfKind("RewardPopup"), nullptr);  // not inside the bridge's call
  Step();
  tev::Node* popup = PopupOfKind("RewardPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(FindNodes(popup,
                      [](tev::Node* n) {
                        auto* label = dynamic_cast<tev::Label*>(n);
                        return label != nullptr && label->GetString() == "x 300";
                      })
                .size(),
            1u);
  EXPECT_FALSE(MainHearsInput());

  StepSeconds(0.5f);  // the frame has opened
  TapNode(ButtonShowing(popup, "bt_yes2.webp"));
  Step();
  EXPECT_EQ(PopupOfKind("RewardPopup"), nullptr);
  EXPECT_TRUE(MainHearsInput());
  // The starting 100 plus the 300 granted, shown without reopening the scene.
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetString(), "400");
}

TEST_F(MainSceneFlowTest, HostGoldOverTheShopGivesInputBackToTheShopFirst) {
  OpenMainScene();
  TapNode(ButtonShowing(mainLayer_, "main_bt_shop.webp"));
  tev::Node* shop = PopupOfKind("ShopPopup");
  ASSERT_NE(shop, nullptr);
  ReceiveHostMessage({'w', 0, 0, 0, 50});
  Step();
  // The reward popup lies over the shop and takes the input from it, just as the shop took it from
  // the main scene.
  EXPECT_FALSE(HearsInput(shop));
  StepSeconds(0.5f);
  TapNode(ButtonShowing(PopupOfKind("RewardPopup"), "bt_yes2.webp"));
  // Input returns one layer at a time. Handing it straight to the main scene would let taps reach
  // the controls under the open shop.
  EXPECT_TRUE(HearsInput(shop));
  EXPECT_FALSE(MainHearsInput());  // until the shop closes
  PressBack();
  Step();
  EXPECT_TRUE(MainHearsInput());
}

TEST_F(MainSceneFlowTest, OpenRewardPopupDoesNotKeepItsSceneAlive) {
  OpenMainScene();
  // This hold keeps the scene alive after it is replaced, so that its count can still be read.
  const tev::RefPtr<tev::Scene> held(tev::Director::GetInstance()->GetRunningScene());
  ReceiveHostMessage({'w', 0, 0, 0, 50});
  Step();
  ASSERT_NE(PopupOfKind("RewardPopup"), nullptr);
  tev::Director::GetInstance()->ReplaceScene(tev::Scene::Create());
  Step(2);
  // The scene owns the popup, so a popup callback that held the scene in turn would form a cycle,
  // and the count would stay above 1.
  EXPECT_EQ(held->GetReferenceCount(), 1);  // only this test's hold
}

TEST_F(MainSceneFlowTest, NoHostGoldShowsTheNoticeInstead) {
  OpenMainScene();
  ReceiveHostMessage({'w', 0, 0, 0, 0});
  Step();
  EXPECT_EQ(PopupOfKind("RewardPopup"), nullptr);
  tev::Node* popup = PopupOfKind("MessagePopup");
  ASSERT_NE(popup, nullptr);
  // Taken from the text table rather than spelled out, so the test does not depend on the wording
  // or the language.
  const std::string notice = TextManager::GetInstance()->GetText(TEXT_NO_GOLD_GRANTED);
  EXPECT_FALSE(FindNodes(popup, [&](tev::Node* n) {
                 auto* label = dynamic_cast<tev::Label*>(n);
                 return label != nullptr && label->GetString() == notice;
               }).empty());
  EXPECT_FALSE(MainHearsInput());
  PressBack();  // a one-button notice confirms on the back key
  Step();
  EXPECT_EQ(PopupOfKind("MessagePopup"), nullptr);
  EXPECT_TRUE(MainHearsInput());
}

TEST_F(MainSceneFlowTest, FirstVisitOfTheDayGrantsAndGreets) {
  UserInfo* user = main_->GetUser();
  // Time 0 lies far in the past, so this opening counts as the first visit of a new day.
  user->lastAccessEventTime = 0;
  user->seeGoldAdCount = 12;
  user->seeItemAdCount = 3;
  // Read before the scene opens, because the visit itself adds the 30 gold.
  const int gold = user->gold;
  OpenMainScene();
  Step();
  tev::Node* popup = PopupOfKind("EveryDayEventPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(user->gold, gold + 30);
  EXPECT_EQ(user->seeGoldAdCount, 0);
  EXPECT_EQ(user->seeItemAdCount, 0);
  // The file is read while the greeting is still open: the gift and the reset counts must be saved
  // without waiting for the player to close it.
  const auto saved = FileManager::GetInstance()->ReadUserFile();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->gold, gold + 30);
  EXPECT_EQ(saved->seeGoldAdCount, 0);
  EXPECT_FALSE(MainHearsInput());

  PressBack();
  Step();
  EXPECT_EQ(PopupOfKind("EveryDayEventPopup"), nullptr);
  EXPECT_TRUE(MainHearsInput());
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetString(), std::to_string(gold + 30));

  // The visit time was renewed by the first opening, so there is no second greeting and no second
  // 30 gold.
  OpenMainScene();  // the same day
  Step();
  EXPECT_EQ(PopupOfKind("EveryDayEventPopup"), nullptr);
  EXPECT_EQ(user->gold, gold + 30);
}

TEST_F(MainSceneFlowTest, BackKeyAsksToQuitAndYesEndsTheProgram) {
  OpenMainScene();
  PressBack();
  // The key press only asks for the popup; it opens in the next step.
  EXPECT_EQ(PopupOfKind("ExitGamePopup"), nullptr);
  Step();
  ASSERT_NE(PopupOfKind("ExitGamePopup"), nullptr);
  EXPECT_FALSE(MainHearsInput());
  PressBack();  // no
  Step();
  EXPECT_EQ(PopupOfKind("ExitGamePopup"), nullptr);
  EXPECT_TRUE(MainHearsInput());
  EXPECT_FALSE(tev::Director::GetInstance()->IsEnded());

  // After a "no" the question must be able to open again. The half second lets it finish opening
  // before the tap.
  PressBack();
  StepSeconds(0.5f);
  TapNode(ButtonShowing(PopupOfKind("ExitGamePopup"), "bt_yes.webp"));
  Step();
  EXPECT_TRUE(tev::Director::GetInstance()->IsEnded());
}

TEST_F(MainSceneFlowTest, BackPressedAsAnotherPopupOpensInTheSameFrameAsksNothingMore) {
  struct Case {
    const char* what;
    bool tapShop;     // else the back key again
    const char* top;  // the one popup left on top
  };
  for (const Case c : {Case{"back twice", false, "ExitGamePopup"},
                       Case{"back, then the shop", true, "ShopPopup"}}) {
    SCOPED_TRACE(c.what);
    OpenMainScene();
    PressBack();
    if (c.tapShop) {
      TapNode(ButtonShowing(mainLayer_, "main_bt_shop.webp"));
    } else {
      PressBack();
    }
    Step();
    const auto& children = tev::Director::GetInstance()->GetRunningScene()->GetChildren();
    // One child is the scene's own content and the other a single popup; stacking both requests
    // would make three.
    EXPECT_EQ(children.size(), 2u);
    EXPECT_STREQ(children.back()->GetKind(), c.top);
    PressBack();  // closes it
    Step();
    EXPECT_EQ(PopupOfKind(c.top), nullptr);
    // A request left waiting would open now and take the input, so this also shows that the losing
    // one was dropped.
    EXPECT_TRUE(MainHearsInput());
  }
}

}  // namespace
