// The promotions in the start-up flow: after the splash, the more-games page when its
// catalogue is ready (promotions then switched off), else the main scene with the promotion
// popup; and the application name the host reports, handed to the promotion library.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/IntroScene.h"
#include "bridge/entry/EntryPoints.h"
#include "consent/GdprManager.h"
#include "cross/CrossManager.h"
#include "cross/CrossPopup.h"
#include "cross/MoreScene.h"
#include "engine/base/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "tests/support/MoreFixture.h"
#include "ui/MainScene.h"
#include "ui/MyButton.h"

namespace {

class HandOverTest : public MoreTest {
 protected:
  void TearDown() override {
    // Start-up's consent check ends before the fixture's servers and store go.
    GdprManager::purgeGdprManager();
    MoreTest::TearDown();
  }

  template <typename Layer>
  static Layer* Running() {
    for (tev::Node* child : tev::Director::GetInstance()->GetRunningScene()->GetChildren()) {
      if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    }
    return nullptr;
  }

  // Promotions whose pictures are on the device; a low picture leaves most of the shade free.
  void StorePromotion(int count = 1, int height = 900) {
    CrossManager* cross = CrossManager::getInstance();
    cross->setCrossImgExt("png");
    for (int i = 0; i < count; ++i) {
      const std::string name = "promo" + std::to_string(i) + ".png";
      cross->setCrossUrl(i, server_.Url("/m/" + name));
      cross->setCrossPackage(i, "com.promo" + std::to_string(i));
      WriteFile(name, PngBytes(600, height));
    }
    cross->setCrossCnt(count);
    cross->setCrossIndex(0);
    cross->setCrossOn(true);
  }

  // The scene's child of that kind (a popup), or null.
  static tev::Node* PopupOfKind(const char* kind) {
    for (tev::Node* child : tev::Director::GetInstance()->GetRunningScene()->GetChildren()) {
      if (std::string(child->GetKind()) == kind) return child;
    }
    return nullptr;
  }

  void BackThenStep() {
    PressBack();
    Step(2);
  }

  // A later run: the player's files are there.
  void LaunchAndWaitOutTheSplash() {
    main_->Init();
    ASSERT_TRUE(app_.ApplicationDidFinishLaunching());
    // The pictures decode on the workers while the splash shows; its frames here run faster
    // than any clock would.
    ASSERT_TRUE(StepUntilRepliesArrived());
    StepSeconds(IntroScene::kSplashSeconds + 0.5f);
  }

  AppDelegate app_;
};

TEST_F(HandOverTest, AReadyMoreGamesPageTakesThePlaceOfTheMainSceneAndPromotionsGoOff) {
  StorePromotion();
  Serve(Catalogue(Games(12)));
  Load();
  ASSERT_TRUE(More()->isReady());
  LaunchAndWaitOutTheSplash();
  EXPECT_NE(Running<MoreScene>(), nullptr);
  EXPECT_EQ(Running<MainScene>(), nullptr);
  EXPECT_FALSE(CrossManager::getInstance()->getCrossOn());
  EXPECT_EQ(CrossManager::getInstance()->getCrossCnt(), 0);
}

TEST_F(HandOverTest, OtherwiseTheMainSceneShowsWithThePromotionOverIt) {
  StorePromotion();
  LaunchAndWaitOutTheSplash();
  EXPECT_NE(Running<MainScene>(), nullptr);
  CrossPopup* popup = Running<CrossPopup>();
  ASSERT_NE(popup, nullptr);
  // Closing the promotion gives the main scene its input back.
  PressBack();
  Step(2);
  EXPECT_EQ(Running<CrossPopup>(), nullptr);
  EXPECT_NE(Running<MainScene>(), nullptr);
}

// While a promotion shows, what lies beneath takes no tap and no back key, however often the
// player steps from one promotion to the next; once the last one closes, it takes them again.
TEST_F(HandOverTest, NothingBeneathThePromotionTakesInputUntilItClosesForGood) {
  StorePromotion(3, 100);
  WriteFile("userInfo.json", R"({"saveCount":3,"itemList":[2,2,1],"score":[0,0],)"
                             R"("lastAccessEventTime":)" +
                                 std::to_string(tev::NowSeconds()) + "}");
  LaunchAndWaitOutTheSplash();
  ASSERT_EQ(PopupOfKind("EveryDayEventPopup"), nullptr) << "no gift today";
  MainScene* main = Running<MainScene>();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(Running<CrossPopup>(), nullptr);
  BackThenStep();                       // the second promotion
  TapNode(main->GetGoldVideoButton());  // on the shade, over the video offer
  Step(2);
  EXPECT_EQ(PopupOfKind("AddGoldAd"), nullptr);
  BackThenStep();  // the third
  EXPECT_NE(Running<CrossPopup>(), nullptr);
  EXPECT_EQ(PopupOfKind("ExitGamePopup"), nullptr);
  BackThenStep();  // the last one closes
  EXPECT_EQ(Running<CrossPopup>(), nullptr);
  EXPECT_EQ(PopupOfKind("ExitGamePopup"), nullptr);
  BackThenStep();
  EXPECT_NE(PopupOfKind("ExitGamePopup"), nullptr) << "the main scene hears the back key again";
}

// The daily gift opens just after the main scene, beneath the promotion: it waits for it.
TEST_F(HandOverTest, ADailyGiftBeneathThePromotionWaitsForItToClose) {
  StorePromotion(2);
  WriteFile("userInfo.json",
            R"({"saveCount":3,"itemList":[2,2,1],"score":[0,0],"lastAccessEventTime":0})");
  LaunchAndWaitOutTheSplash();
  ASSERT_NE(Running<CrossPopup>(), nullptr);
  ASSERT_NE(PopupOfKind("EveryDayEventPopup"), nullptr);
  BackThenStep();  // the second promotion
  EXPECT_NE(PopupOfKind("EveryDayEventPopup"), nullptr) << "the hidden gift stays";
  BackThenStep();  // the promotion closes
  EXPECT_EQ(Running<CrossPopup>(), nullptr);
  EXPECT_NE(PopupOfKind("EveryDayEventPopup"), nullptr);
  EXPECT_EQ(PopupOfKind("ExitGamePopup"), nullptr);
  BackThenStep();  // now the gift hears it
  EXPECT_EQ(PopupOfKind("EveryDayEventPopup"), nullptr);
  EXPECT_EQ(PopupOfKind("ExitGamePopup"), nullptr);
  BackThenStep();
  EXPECT_NE(PopupOfKind("ExitGamePopup"), nullptr);
}

// Gold from the host while a promotion shows: its notice opens beneath the promotion and
// waits, and the promotion can still be closed.
TEST_F(HandOverTest, HostGoldDuringThePromotionWaitsBeneathIt) {
  StorePromotion(1, 100);
  WriteFile("userInfo.json", R"({"saveCount":3,"itemList":[2,2,1],"score":[0,0],)"
                             R"("lastAccessEventTime":)" +
                                 std::to_string(tev::NowSeconds()) + "}");
  LaunchAndWaitOutTheSplash();
  ASSERT_NE(Running<CrossPopup>(), nullptr);
  const signed char gold[] = {'w', 0, 0, 1, 44};
  EntryPoints::doneGooPlayMessage(gold, sizeof gold);
  Step(2);
  ASSERT_NE(PopupOfKind("RewardPopup"), nullptr);
  BackThenStep();
  EXPECT_EQ(Running<CrossPopup>(), nullptr) << "the promotion still hears the back key";
  StepSeconds(0.5f);  // the notice's frame has opened
  TapNode(ButtonShowing(PopupOfKind("RewardPopup"), "bt_yes2.webp"));
  Step(2);
  EXPECT_EQ(PopupOfKind("RewardPopup"), nullptr);
  BackThenStep();
  EXPECT_NE(PopupOfKind("ExitGamePopup"), nullptr) << "the main scene hears the back key again";
}

TEST_F(HandOverTest, TheApplicationNameReachesThePromotionLibrary) {
  EntryPoints::doneAppName("창고 tevalon");
  EXPECT_EQ(main_->appName, "창고 tevalon");
  EXPECT_EQ(CrossManager::getInstance()->getNotiOnKoreanAppname(), "창고 tevalon");
}

TEST_F(HandOverTest, EntryPointsConfigureTheCatalogues) {
  Serve(Catalogue(Games(12)));
  EntryPoints::NativeInstallPackage("com.game1");
  EntryPoints::NativeMoreSet("AOS_PACKAGE", "png", "KR", kOwnPackage, server_.Url("/more.json"), 1,
                             0);
  ASSERT_TRUE(StepUntilRepliesArrived());
  EXPECT_TRUE(More()->isReady());
  int installed = 0;
  for (const _IconInfo& icon : More()->getIcons()) installed += icon.state;
  EXPECT_EQ(installed, 1);

  EntryPoints::NativeCrossSet("AOS_PACKAGE", "png", "IMG", CrossManager::kCrossPush, kOwnPackage,
                              server_.Url("/m/none.json"), 0);
  ASSERT_TRUE(StepUntilRepliesArrived());
  EXPECT_FALSE(CrossManager::getInstance()->isNoticeKind());
  EXPECT_EQ(CrossManager::getInstance()->getCrossSize(), "IMG");
  EXPECT_EQ(CrossManager::getInstance()->OrientationText(), "row");
}

}  // namespace
