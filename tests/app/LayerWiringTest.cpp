// The screens that open screens above their own layer, through the app's wiring as start-up
// connects it: the main scene starts a stage and opens the option panel, and the more-games
// page goes to the main scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LayerWiring.h"
#include "cross/MoreScene.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/TableView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "tests/support/MainSceneFixture.h"
#include "tests/support/MoreFixture.h"
#include "ui/MainScene.h"
#include "ui/MyButton.h"

namespace {

// Where the buttons of stages 1 and 2 sit on screen with the list at its bottom.
const tev::Vec2 kStageOne(80.0f, 250.5f);
const tev::Vec2 kStageTwo(220.0f, 250.5f);

tev::EventDispatcher* Events() {
  return tev::Director::GetInstance()->GetEventDispatcher();
}

// The game scene layer of the scene now shown or faded to; null when it is not a game.
tev::Node* RunningGame() {
  for (tev::Node* child : tev::Director::GetInstance()->GetRunningScene()->GetChildren()) {
    if (std::string(child->GetKind()) == "GameScene") return child;
  }
  return nullptr;
}

class MainSceneFlowTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    ConnectLayers();
  }
};

TEST_F(MainSceneFlowTest, TapOnAPlayableStageStartsIt) {
  OpenMainScene();
  ClearRecords();
  Events()->Tap(kStageOne);
  EXPECT_EQ(Effects(), std::vector<std::string>{"1"});
  ASSERT_NE(RunningGame(), nullptr);
  EXPECT_EQ(MainScene::GetMainLayer(tev::Director::GetInstance()->GetRunningScene()), nullptr);
}

// A tap on a stage whose file cannot be read starts nothing: the packaged assets, stage 1's
// file replaced by one that is not JSON.
TEST_F(MainSceneFlowTest, TapOnAStageThatCannotBeReadStartsNothing) {
  namespace fs = std::filesystem;
  const fs::path packaged = TEVALON_BINARY_DIR "/assets";
  const fs::path assets = fs::path(tev::FileUtils::GetWritablePath()) / "assets";
  fs::create_directories(assets / "mapData");
  for (const auto& entry : fs::directory_iterator(packaged)) {
    if (entry.path().filename() != "mapData") {
      fs::create_symlink(entry.path(), assets / entry.path().filename());
    }
  }
  tev::FileUtils::WriteText((assets / "mapData" / "mapData1.json").string(), "{\"map\":[");
  tev::FileUtils::SetAssetsRoot(assets.string() + "/");
  OpenMainScene();
  ClearRecords();
  tev::LogCapture log;
  Events()->Tap(kStageOne);
  Step();
  tev::FileUtils::SetAssetsRoot(packaged.string());
  EXPECT_EQ(RunningGame(), nullptr);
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
    Events()->DispatchTouch(tev::TouchPhase::Moved, 0, kStageOne + tev::Vec2(0, drag / 2));
    Events()->DispatchTouch(tev::TouchPhase::Moved, 0, kStageOne + tev::Vec2(0, drag));
    Events()->DispatchTouch(tev::TouchPhase::Ended, 0, kStageOne + tev::Vec2(0, drag));
    Step();
    EXPECT_EQ(RunningGame(), nullptr);
    EXPECT_LT(mainLayer_->GetStageTable()->GetContentOffset().y, 0.0f);
  }

  mainLayer_->GetStageTable()->SetContentOffset({0, 0});
  Events()->Tap(kStageTwo);
  Step();
  EXPECT_EQ(RunningGame(), nullptr);

  // Below the list's bottom edge, on the part of stage 1 that the view clips.
  mainLayer_->GetStageTable()->SetContentOffset({0, -60});
  Events()->Tap({kStageOne.x, 165.0f});
  Step();
  EXPECT_EQ(RunningGame(), nullptr);
  Events()->Tap(kStageOne + tev::Vec2(0, -60));
  EXPECT_NE(RunningGame(), nullptr);
}

TEST_F(MainSceneFlowTest, ATapOnAGlidingListStopsItWithoutStartingAStage) {
  SetStars(std::vector<int>(100, 3));  // stages 1 to 101 playable
  OpenMainScene();
  tev::TableView* table = mainLayer_->GetStageTable();
  tev::Vec2 finger(360, 300);
  Events()->DispatchTouch(tev::TouchPhase::Began, 0, finger);
  for (int i = 0; i < 3; ++i) {
    finger.y += 60;  // towards the first stages
    Events()->DispatchTouch(tev::TouchPhase::Moved, 0, finger);
    Step();
  }
  Events()->DispatchTouch(tev::TouchPhase::Ended, 0, finger);
  Step(5);
  ASSERT_TRUE(table->IsScrolling());

  TapNode(StageItem(95));
  Step();
  EXPECT_EQ(RunningGame(), nullptr);
  EXPECT_FALSE(table->IsScrolling());
  TapNode(StageItem(95));  // the list stands still now
  EXPECT_NE(RunningGame(), nullptr);
}

TEST_F(MainSceneFlowTest, OptionAndShopButtonsOpenTheirPopupsOverAPausedScene) {
  OpenMainScene();
  TapNode(ButtonShowing(mainLayer_, "main_bt_shop.webp"));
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

class MoreSceneTest : public MoreTest {
 protected:
  void SetUp() override {
    MoreTest::SetUp();
    ConnectLayers();
  }
};

TEST_F(MoreSceneTest, MoreGamesAsksTheHostAndStartAndBackGoToTheMainScene) {
  MoreScene* page = Open();
  TapNode(Buttons(page, "MORE_IMG_URL")[0]);
  Step();
  EXPECT_EQ(HostCalls(HostProtocol::kSendNumbers).size(), 1u);
  EXPECT_EQ(std::get<int32_t>(HostCalls(HostProtocol::kSendNumbers)[0].args[0]),
            HostProtocol::kMoreGame);
  for (bool back : {false, true}) {
    SCOPED_TRACE(back);
    ClearRecords();
    page = Open();
    if (back) {
      PressBack();
    } else {
      TapNode(Buttons(page, "START_IMG_URL")[0]);
    }
    StepSeconds(0.5f);
    EXPECT_NE(MainScene::GetMainLayer(tev::Director::GetInstance()->GetRunningScene()), nullptr);
    EXPECT_EQ(Effects(), std::vector<std::string>{"1"});
  }
}

}  // namespace
