// Start-up as the platform runs it: launch, the splash for 1.5 s, then stage 1 on a first run
// or the main scene otherwise; the language default; the frame loop in the background.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "app/IntroScene.h"
#include "audio/AudioManager.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "scene/GameScene.h"
#include "state/TextManager.h"
#include "tests/support/PopupFixture.h"
#include "ui/MainScene.h"

namespace {

// Searches just the direct children of the running scene and returns the first whose dynamic type
// fits, or null when none does. A scene must be running, as the result of GetRunningScene() is
// used at once.
template <typename Layer>
Layer* RunningLayer() {
  for (tev::Node* child : tev::Director::GetInstance()->GetRunningScene()->GetChildren()) {
    if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
  }
  return nullptr;
}

class StartUpTest : public PopupTest {
 protected:
  // As on a device that has never run the game.
  static void RemoveSavedFiles() {
    for (const char* file : {"userInfo.json", "hardwareInfo.json"}) {
      // Removing a file that does not exist is no error, so this also works on a clean folder. The
      // name is appended as it is, so the writable path has to end with a separator.
      std::filesystem::remove(tev::FileUtils::GetWritablePath() + file);
    }
  }
  // Launches, then steps through the splash, noting whether a main scene ever showed.
  void LaunchAndWaitOutTheSplash() {
    ASSERT_TRUE(app_.ApplicationDidFinishLaunching());
    ASSERT_NE(RunningLayer<IntroScene>(), nullptr);
    // Stops a tenth of a second short of the hand-over, where the splash must still be up; the 30
    // single steps below then cross it.
    StepSeconds(IntroScene::kSplashSeconds - 0.1f);
    ASSERT_NE(RunningLayer<IntroScene>(), nullptr);
    for (int frame = 0; frame < 30; ++frame) {
      Step();
      // Looked at after each step, because a main scene shown for one frame would be gone by the
      // end of the loop.
      if (RunningLayer<MainScene>() != nullptr) sawMainScene_ = true;
    }
  }

  AppDelegate app_;
  bool sawMainScene_ = false;
};

TEST_F(StartUpTest, FirstRunGoesFromTheSplashStraightIntoStageOne) {
  // Goes before the launch, which must find neither file to count as a first run.
  RemoveSavedFiles();
  LaunchAndWaitOutTheSplash();
  EXPECT_TRUE(main_->isFirstRun);
  auto* game = RunningLayer<GameScene>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetStage(), 1);
  EXPECT_EQ(game->GetMode(), GAME_MODE_NORMAL);
  EXPECT_FALSE(sawMainScene_);
}

// Removes nothing, so it rests on the state the fixture leaves, which must not count as a first
// run.
TEST_F(StartUpTest, LaterRunsGoFromTheSplashToTheMainScene) {
  LaunchAndWaitOutTheSplash();
  EXPECT_FALSE(main_->isFirstRun);
  MainScene* mainScene = RunningLayer<MainScene>();
  ASSERT_NE(mainScene, nullptr);
  EXPECT_EQ(RunningLayer<GameScene>(), nullptr);
  // The comparison is exact: an interval rounded to float on the way would fail it.
  EXPECT_EQ(tev::Director::GetInstance()->GetAnimationInterval(), 1.0 / 60.0);
}

TEST_F(StartUpTest, TextsAreChineseWhateverTheHostReported) {
  for (int reported : {0, 2, 15, 40}) {
    SCOPED_TRACE(reported);
    // Set before a fresh delegate launches, so a launch that kept the reported index would show up
    // as 0, 2, 15 or 40 instead of 3.
    main_->languageIndex = reported;
    AppDelegate().ApplicationDidFinishLaunching();
    EXPECT_EQ(main_->languageIndex, 3);
    EXPECT_EQ(TextManager::GetInstance()->GetText(TEXT_EXIT_GAME), ReadTextFile("zh-CN").at(9));
  }
}

TEST_F(StartUpTest, SplashShowsTheLogoOnWhiteCoveringTheScreen) {
  main_->safeAreaScale = {0.5f, 0.8f};
  tev::Scene* scene = IntroScene::createScene();
  // The scale counts while the scene is created. It is put back before the first assertion, so
  // that a failed one cannot leave 0.5 by 0.8 behind for later code.
  main_->safeAreaScale = {1.0f, 1.0f};
  auto* splash = dynamic_cast<IntroScene*>(scene->GetChildren().front());
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->GetScaleX(), 0.5f);
  EXPECT_EQ(splash->GetScaleY(), 0.8f);

  tev::LayerColor* white = nullptr;
  tev::Sprite* logo = nullptr;
  for (tev::Node* child : splash->GetChildren()) {
    if (auto* color = dynamic_cast<tev::LayerColor*>(child)) white = color;
    if (auto* sprite = dynamic_cast<tev::Sprite*>(child)) logo = sprite;
  }
  ASSERT_NE(white, nullptr);
  ASSERT_NE(logo, nullptr);
  // The white covers the whole design area once the layer's own scale is applied.
  const tev::Rect covered = white->GetBoundingBox();
  // The bounding box is in the splash's own coordinates, so the splash converts it, applying its
  // scale. To reach 720 by 1280 on screen, the white has to measure 720 / 0.5 = 1440 by 1280 / 0.8
  // = 1600.
  const tev::Vec2 low = splash->ConvertToWorldSpace(covered.origin);
  const tev::Vec2 high = splash->ConvertToWorldSpace(
      covered.origin + tev::Vec2(covered.size.width, covered.size.height));
  EXPECT_NEAR(low.x, 0.0f, 0.01f);
  EXPECT_NEAR(low.y, 0.0f, 0.01f);
  EXPECT_NEAR(high.x, 720.0f, 0.01f);
  EXPECT_NEAR(high.y, 1280.0f, 0.01f);
  EXPECT_EQ(white->GetColor(), tev::Color3B(255, 255, 255));
  EXPECT_EQ(logo->GetPosition(), tev::Vec2(360, 640));
  EXPECT_EQ(logo->GetLocalZOrder(), IntroScene::kLogoZOrder);
  EXPECT_GT(logo->GetContentSize().width, 0.0f);
}

TEST_F(StartUpTest, BackgroundHoldsTheFrameLoopAndLeavesTheMusicAlone) {
  app_.ApplicationDidFinishLaunching();
  tev::Director* director = tev::Director::GetInstance();
  AudioManager::GetInstance()->playBgm("7");
  ASSERT_EQ(MusicPlayed(), std::vector<std::string>{"7"});
  app_.ApplicationDidEnterBackground();
  const uint64_t frames = director->GetTotalFrames();
  // 200 frames of 1/60 s are about 3.3 s, well past the 1.5 s splash, so a loop that still ran
  // would have left the intro.
  for (int i = 0; i < 200; ++i) director->MainLoop(1.0f / 60.0f);
  EXPECT_EQ(director->GetTotalFrames(), frames);
  EXPECT_NE(RunningLayer<IntroScene>(), nullptr);  // the splash waits too
  EXPECT_EQ(audio_.Playing().size(), 1u);
  EXPECT_EQ(audio_.StopAllCount(), 0);

  app_.ApplicationWillEnterForeground();
  for (int i = 0; i < 200; ++i) director->MainLoop(1.0f / 60.0f);
  // Exactly 200 more: the steps held back in the background are dropped, not made up for on
  // return.
  EXPECT_EQ(director->GetTotalFrames(), frames + 200);
  EXPECT_NE(RunningLayer<MainScene>(), nullptr);
}

}  // namespace
