// The promotions in the start-up flow: after the splash, the more-games page when its
// catalogue is ready (promotions then switched off), else the main scene with the promotion
// popup; and the application name the host reports, handed to the promotion library.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/IntroScene.h"
#include "bridge/EntryPoints.h"
#include "cross/CrossManager.h"
#include "cross/CrossPopup.h"
#include "cross/MoreScene.h"
#include "engine/base/Director.h"
#include "engine/platform/Random.h"
#include "tests/cross/MoreFixture.h"
#include "ui/MainScene.h"

namespace {

class HandOverTest : public MoreTest {
 protected:
  template <typename Layer>
  static Layer* Running() {
    for (tev::Node* child : tev::Director::GetInstance()->GetRunningScene()->GetChildren()) {
      if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    }
    return nullptr;
  }

  // One promotion whose picture is on the device.
  void StorePromotion() {
    CrossManager* cross = CrossManager::getInstance();
    cross->setCrossImgExt("png");
    cross->setCrossUrl(0, server_.Url("/m/promo.png"));
    cross->setCrossPackage(0, "com.promo");
    cross->setCrossCnt(1);
    cross->setCrossIndex(0);
    cross->setCrossOn(true);
    WriteFile("promo.png", PngBytes(600, 900));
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
