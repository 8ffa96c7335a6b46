// The main scene as a player meets it: stages started by a tap and not by a drag, the host's
// messages, the daily reward, the video buttons and the quit question.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/TableView.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "state/FileManager.h"
#include "state/TextManager.h"
#include "tests/ui/MainSceneFixture.h"
#include "ui/MyButton.h"

namespace {

// Where the buttons of stages 1 and 2 sit on screen with the list at its bottom.
const tev::Vec2 kStageOne(80.0f, 250.5f);
// Stage 2 lies in the same row as stage 1, 140 to its right. Both points hold only while the
// table's content offset is zero; a test that scrolls the list must reset the offset or shift the
// point by the same amount.
const tev::Vec2 kStageTwo(220.0f, 250.5f);

tev::EventDispatcher* Events() {
  return tev::Director::GetInstance()->GetEventDispatcher();
}

// The game scene layer of the scene now shown or faded to; null when it is not a game.
tev::Node* RunningGame() {
  // Looks at the scene's direct children, not deeper. The kind is wrapped in a std::string so that
  // characters are compared and not the addresses of two C strings.
  for (tev::Node* child : tev::Director::GetInstance()->GetRunningScene()->GetChildren()) {
    if (std::string(child->GetKind()) == "GameScene") return child;
  }
  return nullptr;
}

class MainSceneFlowTest : public MainSceneTest {};

TEST_F(MainSceneFlowTest, BuildsItsControlsFromThePlayerState) {
  // Set before the scene opens, so the label has to pick the amount up while the scene is built,
  // with no refresh message.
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
  // The whole list is compared, so a second track, or the same one started twice, would fail here
  // too.
  EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"7"});
}

TEST_F(MainSceneFlowTest, GoldOfAnySizeStaysBetweenTheCoinAndTheSlotsEnd) {
  // Nothing, an everyday amount, and the largest 32-bit int, whose ten digits are the widest text
  // a non-negative int can give.
  for (int gold : {0, 1234, 2147483647}) {
    SCOPED_TRACE(gold);
    main_->GetUser()->gold = gold;
    OpenMainScene();
    tev::Label* label = mainLayer_->GetGoldLabel();
    EXPECT_EQ(label->GetString(), std::to_string(gold));
    // In the gold plate: the coin ends at x = 50, the label's anchor is at x = 160.
    const tev::Rect box = label->GetBoundingBox();
    EXPECT_GE(box.origin.x, 50.0f);
    // The slot is 110 wide, from 50 to 160. The extra 0.01 absorbs float rounding in the width of
    // a scaled label.
    EXPECT_LE(box.origin.x + box.size.width, 160.0f + 0.01f);
    // Amounts of up to five digits must fit at full size. The ten-digit amount may be scaled down,
    // and there the box checks above are what count.
    if (gold < 100000) {
      EXPECT_EQ(label->GetScale(), 1.0f);
    }
  }
}

TEST_F(MainSceneFlowTest, VideoButtonsShowOnlyUnderTheirDailyLimits) {
  // Videos already seen today, and whether each button should still be offered. The rows sit on
  // both sides of the limits: 29 of 30 gold videos and 4 of 5 item videos still show the buttons,
  // 30 and 5 hide them. The last row shows that one limit does not affect the other button.
  struct Case {
    int goldVideos;
    int itemVideos;
    bool goldButton;
    bool itemButton;
  };
  for (const Case c :
       {Case{29, 4, true, true}, Case{30, 5, false, false}, Case{0, 5, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.goldVideos << " " << c.itemVideos);
    main_->GetUser()->seeGoldAdCount = c.goldVideos;
    main_->GetUser()->seeItemAdCount = c.itemVideos;
    OpenMainScene();
    // A button past its limit still exists and is merely hidden, so both pointers must be set
    // before their visibility is read.
    ASSERT_NE(mainLayer_->GetGoldVideoButton(), nullptr);
    ASSERT_NE(mainLayer_->GetItemVideoButton(), nullptr);
    EXPECT_EQ(IsShown(mainLayer_->GetGoldVideoButton()), c.goldButton);
    EXPECT_EQ(IsShown(mainLayer_->GetItemVideoButton()), c.itemButton);
  }
}

TEST_F(MainSceneFlowTest, ANewDayOffersTheVideosUsedUpTheDayBefore) {
  UserInfo* user = main_->GetUser();
  // 86400 seconds is one full day, which puts the last visit on the day before. The two counts
  // below are at their limits, so the buttons would stay hidden if the daily check did not reset
  // them.
  user->lastAccessEventTime = tev::NowSeconds() - 86400;
  user->seeGoldAdCount = 30;
  user->seeItemAdCount = 5;
  OpenMainScene();
  Step();
  ASSERT_NE(PopupOfKind("EveryDayEventPopup"), nullptr);
  // The greeting pauses the main scene, so it has to be closed before a button beneath it can be
  // tapped.
  PressBack();
  Step();
  ASSERT_NE(mainLayer_->GetGoldVideoButton(), nullptr);
  ASSERT_NE(mainLayer_->GetItemVideoButton(), nullptr);
  EXPECT_TRUE(IsShown(mainLayer_->GetGoldVideoButton()));
  EXPECT_TRUE(IsShown(mainLayer_->GetItemVideoButton()));
  // Being visible is not enough: the tap shows that the button also works after the reset.
  TapNode(mainLayer_->GetGoldVideoButton());
  EXPECT_NE(PopupOfKind("AddGoldAd"), nullptr);
}

TEST_F(MainSceneFlowTest, TapOnAPlayableStageStartsIt) {
  OpenMainScene();
  // Forgets the sounds recorded while the scene opened, so that the next check sees those of the
  // tap alone.
  ClearRecords();
  Events()->Tap(kStageOne);
  EXPECT_EQ(Effects(), std::vector<std::string>{"1"});
  // No step is taken after the tap: the running scene is already the game when Tap returns.
  ASSERT_NE(RunningGame(), nullptr);
  EXPECT_EQ(MainScene::GetMainLayer(tev::Director::GetInstance()->GetRunningScene()), nullptr);
}

// A tap on a stage whose file cannot be read starts nothing: the packaged assets, stage 1's
// file replaced by one that is not JSON.
TEST_F(MainSceneFlowTest, TapOnAStageThatCannotBeReadStartsNothing) {
  namespace fs = std::filesystem;
  const fs::path packaged = TEVALON_BINARY_DIR "/assets";
  const fs::path assets = fs::path(tev::FileUtils::GetWritablePath()) / "assets";
  // The mapData folder is made for real in the test's writable folder and the loop below links
  // everything beside it. Linking mapData as well would leave no place for a broken file except
  // among the packaged ones.
  fs::create_directories(assets / "mapData");
  for (const auto& entry : fs::directory_iterator(packaged)) {
    if (entry.path().filename() != "mapData") {
      fs::create_symlink(entry.path(), assets / entry.path().filename());
    }
  }
  // The text ends inside an open array and object, so parsing has to fail although the file itself
  // exists and can be opened.
  tev::FileUtils::WriteText((assets / "mapData" / "mapData1.json").string(), "{\"map\":[");
  tev::FileUtils::SetAssetsRoot(assets.string() + "/");
  OpenMainScene();
  ClearRecords();
  // Created after the scene has opened, so that the message looked for below comes from the tap.
  tev::LogCapture log;
  Events()->Tap(kStageOne);
  Step();
  // The assets root is static and outlives this test's scene, so it is pointed back at the
  // packaged files before the results are checked.
  tev::FileUtils::SetAssetsRoot(packaged.string());
  EXPECT_EQ(RunningGame(), nullptr);
  // A refused stage does not even play the click sound that a started one does.
  EXPECT_TRUE(Effects().empty());
  EXPECT_TRUE(log.Contains("MainScene : stage 1 cannot be played"));
}

TEST_F(MainSceneFlowTest, DragOrLockedStageStartsNothing) {
  // Fingers that begin on stage 1 and scroll the list instead: far, or less than the menu's
  // own slop.
  for (const float drag : {-40.0f, -20.0f}) {
    SCOPED_TRACE(drag);
    OpenMainScene();
    Events()->DispatchTouch(tev::TouchPhase::Began, 0, kStageOne);
    // The drag is split into two equal moves: 20 and 20 for the long one, 10 and 10 for the short
    // one.
    Events()->DispatchTouch(tev::TouchPhase::Moved, 0, kStageOne + tev::Vec2(0, drag / 2));
    Events()->DispatchTouch(tev::TouchPhase::Moved, 0, kStageOne + tev::Vec2(0, drag));
    Events()->DispatchTouch(tev::TouchPhase::Ended, 0, kStageOne + tev::Vec2(0, drag));
    Step();
    EXPECT_EQ(RunningGame(), nullptr);
    // The list has followed the finger below its resting offset of 0. Without this check the test
    // would also pass if the touch had reached nothing at all.
    EXPECT_LT(mainLayer_->GetStageTable()->GetContentOffset().y, 0.0f);
  }

  // The drags left the list displaced; at offset 0 the constant for stage 2 is over its button
  // again.
  mainLayer_->GetStageTable()->SetContentOffset({0, 0});
  Events()->Tap(kStageTwo);
  Step();
  EXPECT_EQ(RunningGame(), nullptr);

  // Below the list's bottom edge, on the part of stage 1 that the view clips.
  mainLayer_->GetStageTable()->SetContentOffset({0, -60});
  // The offset of -60 moves the centre of stage 1 from 250.5 to 190.5. A tap at 165 is 25.5 below
  // that centre, still on the button but outside the view that clips it.
  Events()->Tap({kStageOne.x, 165.0f});
  Step();
  EXPECT_EQ(RunningGame(), nullptr);
  // The same button tapped at its moved centre, 190.5, does start. The refusal above therefore
  // came from the clipping and not from the stage.
  Events()->Tap(kStageOne + tev::Vec2(0, -60));
  EXPECT_NE(RunningGame(), nullptr);
}

TEST_F(MainSceneFlowTest, ATapOnAGlidingListStopsItWithoutStartingAStage) {
  SetStars(std::vector<int>(100, 3));  // stages 1 to 101 playable
  OpenMainScene();
  tev::TableView* table = mainLayer_->GetStageTable();
  tev::Vec2 finger(360, 300);
  Events()->DispatchTouch(tev::TouchPhase::Began, 0, finger);
  // Three moves of 60 take the finger from 300 to 480. The step after each lets time pass between
  // them, so the release has a speed for the list to glide on with.
  for (int i = 0; i < 3; ++i) {
    finger.y += 60;  // towards the first stages
    Events()->DispatchTouch(tev::TouchPhase::Moved, 0, finger);
    Step();
  }
  Events()->DispatchTouch(tev::TouchPhase::Ended, 0, finger);
  Step(5);
  // If the list were not gliding by now, the tap below would prove nothing, so the test stops
  // here.
  ASSERT_TRUE(table->IsScrolling());

  TapNode(StageItem(95));
  Step();
  EXPECT_EQ(RunningGame(), nullptr);
  EXPECT_FALSE(table->IsScrolling());
  // The button is looked up again because the list has moved since the scroll began. That this tap
  // starts the stage also shows that stage 95 was playable, so the first tap was swallowed by the
  // glide.
  TapNode(StageItem(95));  // the list stands still now
  EXPECT_NE(RunningGame(), nullptr);
}

TEST_F(MainSceneFlowTest, ReloadMessageRefreshesInTheNextStep) {
  OpenMainScene();
  main_->AddGold(70);
  main_->WriteUserInfo(false, false);  // the host's reload reads the saved record
  ReceiveHostMessage({'r'});
  // The record already holds 170, yet the label keeps its old 100: the message is noted during the
  // call and handled by the step that follows.
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetString(), "100");
  Step();
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetString(), "170");
}

TEST_F(MainSceneFlowTest, HostGoldOpensTheRewardPopupUntilConfirmed) {
  OpenMainScene();
  // The letter is followed by the amount in four bytes, highest first: 1 * 256 + 44 = 300.
  ReceiveHostMessage({'w', 0, 0, 1, 44});          // 300
  EXPECT_EQ(PopupOfKind("RewardPopup"), nullptr);  // not inside the bridge's call
  Step();
  tev::Node* popup = PopupOfKind("RewardPopup");
  ASSERT_NE(popup, nullptr);
  // Exactly one label of the popup must show the amount, so a missing text and a doubled one both
  // fail.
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
  // The starting 100 plus the 300 from the host. The label is brought up to date by the time the
  // popup has been confirmed.
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetString(), "400");
}

TEST_F(MainSceneFlowTest, HostGoldOverTheShopGivesInputBackToTheShopFirst) {
  OpenMainScene();
  TapNode(ButtonShowing(mainLayer_, "main_bt_shop.webp"));
  tev::Node* shop = PopupOfKind("ShopPopup");
  ASSERT_NE(shop, nullptr);
  ReceiveHostMessage({'w', 0, 0, 0, 50});
  Step();
  // The reward popup pauses whatever was on top when it opened, here the shop; the main scene was
  // already paused by the shop.
  EXPECT_FALSE(HearsInput(shop));
  StepSeconds(0.5f);
  TapNode(ButtonShowing(PopupOfKind("RewardPopup"), "bt_yes2.webp"));
  // Confirming gives input back one level only. Resuming the main scene here would let taps reach
  // it through the open shop.
  EXPECT_TRUE(HearsInput(shop));
  EXPECT_FALSE(MainHearsInput());  // until the shop closes
  PressBack();
  Step();
  EXPECT_TRUE(MainHearsInput());
}

TEST_F(MainSceneFlowTest, OpenRewardPopupDoesNotKeepItsSceneAlive) {
  OpenMainScene();
  // Holds the scene past its replacement, so that its reference count can still be read at the
  // end.
  const tev::RefPtr<tev::Scene> held(tev::Director::GetInstance()->GetRunningScene());
  ReceiveHostMessage({'w', 0, 0, 0, 50});
  Step();
  ASSERT_NE(PopupOfKind("RewardPopup"), nullptr);
  // The scene is replaced while the popup is open and unanswered, so none of its callbacks has run
  // or been dropped by closing.
  tev::Director::GetInstance()->ReplaceScene(tev::Scene::Create());
  Step(2);
  // The scene owns the popup and the popup owns its callbacks. A callback holding a counted
  // reference to the scene would close that circle, and the count would stay above 1.
  EXPECT_EQ(held->GetReferenceCount(), 1);  // only this test's hold
}

TEST_F(MainSceneFlowTest, NoHostGoldShowsTheNoticeInstead) {
  OpenMainScene();
  // Four zero bytes make an amount of 0, which must lead to a notice and not to a reward of "x 0".
  ReceiveHostMessage({'w', 0, 0, 0, 0});
  Step();
  EXPECT_EQ(PopupOfKind("RewardPopup"), nullptr);
  tev::Node* popup = PopupOfKind("MessagePopup");
  ASSERT_NE(popup, nullptr);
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
  // Time 0 lies on a day long past, so the daily check must take this visit for the first of its
  // day.
  user->lastAccessEventTime = 0;
  user->seeGoldAdCount = 12;
  user->seeItemAdCount = 3;
  // Copied by value before the scene opens, because the grant changes the record that user points
  // to.
  const int gold = user->gold;
  OpenMainScene();
  Step();
  tev::Node* popup = PopupOfKind("EveryDayEventPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(user->gold, gold + 30);
  EXPECT_EQ(user->seeGoldAdCount, 0);
  EXPECT_EQ(user->seeItemAdCount, 0);
  // Read back while the greeting is still open: the grant and the reset counts are in the file
  // before the player confirms anything, so quitting now loses neither.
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

  // The first visit must have moved the stored access time on; otherwise this second opening would
  // grant another 30.
  OpenMainScene();  // the same day
  Step();
  EXPECT_EQ(PopupOfKind("EveryDayEventPopup"), nullptr);
  EXPECT_EQ(user->gold, gold + 30);
}

TEST_F(MainSceneFlowTest, BackKeyAsksToQuitAndYesEndsTheProgram) {
  OpenMainScene();
  PressBack();
  // The key is only noted when pressed. The popup appears in the next step.
  EXPECT_EQ(PopupOfKind("ExitGamePopup"), nullptr);
  Step();
  ASSERT_NE(PopupOfKind("ExitGamePopup"), nullptr);
  EXPECT_FALSE(MainHearsInput());
  PressBack();  // no
  Step();
  EXPECT_EQ(PopupOfKind("ExitGamePopup"), nullptr);
  EXPECT_TRUE(MainHearsInput());
  EXPECT_FALSE(tev::Director::GetInstance()->IsEnded());

  PressBack();
  // The popup's frame needs half a second to open, and its buttons grow with it, so the tap has to
  // wait.
  StepSeconds(0.5f);
  TapNode(ButtonShowing(PopupOfKind("ExitGamePopup"), "bt_yes.webp"));
  Step();
  EXPECT_TRUE(tev::Director::GetInstance()->IsEnded());
}

TEST_F(MainSceneFlowTest, BackPressedAsAnotherPopupOpensInTheSameFrameAsksNothingMore) {
  // A second input that arrives after the back key but before the step that would open the quit
  // question.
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
      // The shop opens within the tap, while the back key is still waiting. In the next step the
      // waiting key must find a popup already open and add none.
      TapNode(ButtonShowing(mainLayer_, "main_bt_shop.webp"));
    } else {
      PressBack();
    }
    Step();
    const auto& children = tev::Director::GetInstance()->GetRunningScene()->GetChildren();
    // The main layer and one popup. The last child is drawn on top, so it is the one that must
    // match.
    EXPECT_EQ(children.size(), 2u);
    EXPECT_STREQ(children.back()->GetKind(), c.top);
    PressBack();  // closes it
    Step();
    // One back press is enough to return to the main scene, so no second popup was hidden beneath
    // the first.
    EXPECT_EQ(PopupOfKind(c.top), nullptr);
    EXPECT_TRUE(MainHearsInput());
  }
}

TEST_F(MainSceneFlowTest, OptionAndShopButtonsOpenTheirPopupsOverAPausedScene) {
  OpenMainScene();
  TapNode(ButtonShowing(mainLayer_, "main_bt_shop.webp"));
  // Checked without a step: unlike the back key, a button opens its popup inside the tap.
  ASSERT_NE(PopupOfKind("ShopPopup"), nullptr);
  EXPECT_FALSE(MainHearsInput());
  PressBack();
  Step();
  EXPECT_EQ(PopupOfKind("ShopPopup"), nullptr);
  EXPECT_TRUE(MainHearsInput());

  TapNode(ButtonShowing(mainLayer_, "main_top_bt_option.webp"));
  ASSERT_NE(PopupOfKind("GameOptionPopup"), nullptr);
  EXPECT_FALSE(MainHearsInput());
}

}  // namespace
