// The rewarded-video offers from the main scene: a video asked of the host, the reward when
// the host reports its end, the daily limits, and reports that come too late.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "state/FileManager.h"
#include "tests/support/HostMethods.h"
#include "tests/support/MainSceneFixture.h"
#include "ui/AddGoldAd.h"
#include "ui/AddItemAd.h"
#include "ui/GetReward.h"
#include "ui/ModalRule.h"
#include "ui/MyButton.h"

namespace {

// The tests play the host's part themselves: TapWatch makes the game ask for a video,
// VideoRequests shows what was asked, and a direct call of GoldShowRwd or ItemShowRwd stands for
// the host's report that the video ended.
class AdOfferTest : public MainSceneTest {
 protected:
  std::vector<int32_t> VideoRequests() const {
    std::vector<int32_t> kinds;
    for (const auto& call : host_.CallsTo(HostProtocol::kShowRewardedVideo.name)) {
      // CallsTo selects by method name alone, so the class is compared here. The first argument
      // tells the offers apart: the tests below expect -1 for gold and 0 for an item.
      if (call.cls == HostProtocol::kShowRewardedVideo.cls)
        kinds.push_back(std::get<int32_t>(call.args.at(0)));
    }
    return kinds;
  }
  void TapWatch(const char* offerKind) {
    TapNode(ButtonShowing(PopupOfKind(offerKind), "bgview.png"));
  }
};

TEST_F(AdOfferTest, LastGoldVideoOfTheDayGrantsAndRetiresTheButton) {
  // One below the limit of 30, so the video in this test is the last one allowed.
  main_->GetUser()->seeGoldAdCount = 29;
  const int gold = main_->GetGold();
  OpenMainScene();
  TapNode(mainLayer_->GetGoldVideoButton());
  ASSERT_NE(PopupOfKind("AddGoldAd"), nullptr);
  // The open offer is modal: the scene below must not react to input.
  EXPECT_FALSE(MainHearsInput());

  TapWatch("AddGoldAd");
  EXPECT_EQ(VideoRequests(), std::vector<int32_t>{-1});
  EXPECT_EQ(main_->GetGold(), gold);  // nothing before the host says the video ended

  main_->GoldShowRwd();  // the host reports the video's end
  auto* reward = static_cast<GetReward*>(PopupOfKind("GetReward"));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->GetCountLabel()->GetString(), "30");
  EXPECT_EQ(main_->GetGold(), gold + 30);
  EXPECT_EQ(main_->GetUser()->seeGoldAdCount, 30);
  // The new count must also be in the saved user file, not just in memory.
  EXPECT_EQ(FileManager::GetInstance()->ReadUserFile()->seeGoldAdCount, 30);

  // Drops what was recorded so far, so that the check of Effects covers only the closing of the
  // reward.
  ClearRecords();
  TapNode(ButtonShowing(reward, "btnok.png"));
  Step();
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(PopupOfKind("GetReward"), nullptr);
  EXPECT_EQ(PopupOfKind("AddGoldAd"), nullptr);
  EXPECT_TRUE(MainHearsInput());
  // With 30 of 30 watched the button goes, but the gold label must still show the new sum.
  EXPECT_FALSE(IsShown(mainLayer_->GetGoldVideoButton()));
  EXPECT_EQ(mainLayer_->GetGoldLabel()->GetString(), std::to_string(gold + 30));
}

TEST_F(AdOfferTest, PanelsTellWhatAVideoGrantsAndHowManyAreLeftToday) {
  struct Case {
    const char* kind;
    const char* panel;
    // A member pointer lets each row choose its counter. The panel shows what is left of the
    // limit: 30 - 1 gives "29/30", 5 - 4 gives "1/5", and 30 - 30 gives "0/30".
    int UserInfo::*counter;
    int watched;
    std::vector<std::string> texts;
  } cases[] = {
      {"AddGoldAd", "bggold.png", &UserInfo::seeGoldAdCount, 1, {"x 30", "29/30"}},
      {"AddItemAd", "bgitem.png", &UserInfo::seeItemAdCount, 4, {"x 1", "1/5"}},
      {"AddGoldAd", "bggold.png", &UserInfo::seeGoldAdCount, 30, {"x 30", "0/30"}},
  };
  for (const Case& c : cases) {
    main_->GetUser()->*c.counter = c.watched;
    OpenMainScene();
    // The offer is created directly instead of by tapping, because the last row is at the limit,
    // where the main scene no longer shows the button.
    tev::Node* offer = c.kind == std::string("AddGoldAd")
                           ? static_cast<tev::Node*>(AddGoldAd::CreateLayer([] {}))
                           : static_cast<tev::Node*>(AddItemAd::CreateLayer([] {}));
    ShowPopupOver(mainLayer_, offer);
    StepSeconds(1.0f);  // the panel has sprung to its size
    auto* panel = static_cast<tev::Sprite*>(FindNodes(offer, [&](tev::Node* n) {
                                              auto* sprite = dynamic_cast<tev::Sprite*>(n);
                                              return sprite != nullptr &&
                                                     sprite->GetSpriteFrameName() == c.panel;
                                            }).front());
    std::vector<std::string> texts;
    for (tev::Node* n : FindNodes(offer, [](tev::Node* n) {
           auto* label = dynamic_cast<tev::Label*>(n);
           return label != nullptr && label->GetBMFontFilePath() == "fonts/num.fnt";
         })) {
      texts.push_back(static_cast<tev::Label*>(n)->GetString());
      // Each number must lie on the drawn part of the panel, not over a transparent edge or
      // outside it.
      for (tev::Vec2 point : InnerPoints(n, 2.0f)) {
        EXPECT_TRUE(OpaqueUnder(panel, point)) << c.kind << " " << texts.back();
      }
    }
    // Order counts: first what a video grants, then how many are left.
    EXPECT_EQ(texts, c.texts) << c.kind;
    offer->RemoveFromParent();
  }
}

TEST_F(AdOfferTest, WatchAtTheLimitAsksForNothing) {
  main_->GetUser()->seeGoldAdCount = 30;
  OpenMainScene();
  AddGoldAd* offer = AddGoldAd::CreateLayer([] {});
  ShowPopupOver(mainLayer_, offer);
  TapWatch("AddGoldAd");
  EXPECT_TRUE(VideoRequests().empty());
  // A report without a request must grant nothing either.
  main_->GoldShowRwd();
  EXPECT_EQ(PopupOfKind("GetReward"), nullptr);
}

TEST_F(AdOfferTest, LastItemVideoGrantsOneRandomItem) {
  main_->GetUser()->seeItemAdCount = 4;
  // A copy taken before the reward, to compare with afterwards.
  const std::vector<int> items = main_->GetUser()->itemList;
  OpenMainScene();
  TapNode(mainLayer_->GetItemVideoButton());
  TapWatch("AddItemAd");
  EXPECT_EQ(VideoRequests(), std::vector<int32_t>{0});

  // A fixed seed makes the draw repeatable, but the test accepts whichever kind comes out.
  tev::SeedRandom(7);
  main_->ItemShowRwd();
  ASSERT_NE(PopupOfKind("GetReward"), nullptr);
  int granted = -1;
  for (int kind = 0; kind < 3; ++kind) {
    // Each kind may grow by one or stay as it was; the one that grew selects the icon expected
    // below.
    const int added = main_->GetItem(kind) - items[static_cast<size_t>(kind)];
    EXPECT_TRUE(added == 0 || added == 1);
    if (added == 1) granted = kind;
  }
  // Has to stop the test here, since -1 would index outside the icons array.
  ASSERT_NE(granted, -1);
  const char* icons[] = {"ingame_item_boom.webp", "ingame_item_teleport.webp",
                         "ingame_item_hint.webp"};
  auto* reward = static_cast<GetReward*>(PopupOfKind("GetReward"));
  EXPECT_EQ(reward->GetIcon()->GetSpriteFrameName(), icons[granted]);
  EXPECT_EQ(reward->GetCountLabel()->GetString(), "1");
  // 4 + 1 reaches the daily limit of 5, which is why the button is gone after the reward closes.
  EXPECT_EQ(main_->GetUser()->seeItemAdCount, 5);

  TapNode(ButtonShowing(reward, "btnok.png"));
  Step();
  EXPECT_FALSE(IsShown(mainLayer_->GetItemVideoButton()));
}

TEST_F(AdOfferTest, ReportAfterTheOfferClosedGrantsNothing) {
  const int gold = main_->GetGold();
  OpenMainScene();
  TapNode(mainLayer_->GetGoldVideoButton());
  TapWatch("AddGoldAd");
  // The video has been asked for, but the player leaves the offer before the host reports.
  PressBack();
  Step(2);
  ASSERT_EQ(PopupOfKind("AddGoldAd"), nullptr);
  EXPECT_TRUE(MainHearsInput());

  main_->GoldShowRwd();
  EXPECT_EQ(PopupOfKind("GetReward"), nullptr);
  EXPECT_EQ(main_->GetGold(), gold);
  // The late report must not use up one of the day's videos either.
  EXPECT_EQ(main_->GetUser()->seeGoldAdCount, 0);
}

TEST_F(AdOfferTest, HostWithoutTheVideoMethodIsAskedNothing) {
  // Done before the scene opens, so the offer never meets a host that declares the method.
  UndeclareHostMethod(host_, HostProtocol::kShowRewardedVideo);
  OpenMainScene();
  TapNode(mainLayer_->GetItemVideoButton());
  TapWatch("AddItemAd");
  EXPECT_TRUE(VideoRequests().empty());
  EXPECT_EQ(main_->GetUser()->seeItemAdCount, 0);
}

}  // namespace
