// The pause popup's settings: control type, music and effects, saved as they are tapped.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "tests/support/PopupFixture.h"
#include "ui/GamePausePopup.h"
#include "ui/MyButton.h"

namespace {

// Each way out has its own counter, so a test can tell which callback ran and that the others did
// not.
class GamePausePopupTest : public PopupTest {
 protected:
  GamePausePopup* Open() {
    GamePausePopup* popup =
        GamePausePopup::CreateLayer(false, exit_.Callback(), retry_.Callback(), resume_.Callback());
    scene_->AddChild(popup);
    // The records are cleared after this wait, so sounds from the opening cannot be taken for the
    // click of a tap.
    StepSeconds(0.5f);  // the buttons have popped
    ClearRecords();
    return popup;
  }
  // The index counts from 0 like the stored control type, while the picture names count from 1: i
  // = 1 looks for pause_bt_control2.
  static MyButton* Control(GamePausePopup* popup, int i) {
    return ButtonShowing(popup, "pause/pause_bt_control" + std::to_string(i + 1) + ".webp");
  }
  // Which control buttons show their selection marker.
  static std::vector<bool> Markers(GamePausePopup* popup) {
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
      const auto marks = FindNodes(Control(popup, i), [](tev::Node* n) {
        auto* sprite = dynamic_cast<tev::Sprite*>(n);
        return sprite != nullptr && sprite->GetSpriteFrameName() == "pause/pause_select.webp";
      });
      // A marker counts when the button has exactly one and it is visible. A missing or doubled
      // marker therefore reads as false and fails the comparison.
      shown.push_back(marks.size() == 1 && IsShown(marks[0]));
    }
    return shown;
  }
  CallbackCounter exit_, retry_, resume_;
};

TEST_F(GamePausePopupTest, ControlMarkerFollowsTheStoredTypeAndTheTap) {
  // Stored before Open(), so the popup has to pick the type up while it is built. Type 2 is the
  // third button, hence the marker in the last place.
  main_->SetControl(2);
  GamePausePopup* popup = Open();
  EXPECT_EQ(Markers(popup), (std::vector<bool>{false, false, true}));

  TapNode(Control(popup, 1));
  EXPECT_EQ(main_->GetControl(), 1);
  EXPECT_EQ(Markers(popup), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Effects(), std::vector<std::string>{"1"});
  EXPECT_EQ(exit_.calls + retry_.calls + resume_.calls, 0);  // still open
  EXPECT_NE(popup->GetParent(), nullptr);

  main_->Init();  // the setting was saved
  EXPECT_EQ(main_->GetControl(), 1);
}

TEST_F(GamePausePopupTest, EffectsSwitchClicksOnlyWhenSwitchedOn) {
  GamePausePopup* popup = Open();
  // The next line finds the button by its "on" picture, so the test can go no further if effects
  // start switched off.
  ASSERT_TRUE(main_->GetSound_Eff());
  TapNode(ButtonShowing(popup, "side/side_option_effect_on.webp"));
  EXPECT_FALSE(main_->GetSound_Eff());
  EXPECT_TRUE(Effects().empty());
  // Finding the button by its "off" picture also checks that the first tap changed the image.
  TapNode(ButtonShowing(popup, "side/side_option_effect_off.webp"));
  EXPECT_TRUE(main_->GetSound_Eff());
  EXPECT_EQ(Effects(), std::vector<std::string>{"1"});
}

TEST_F(GamePausePopupTest, MusicSwitchTogglesAndShowsItsState) {
  GamePausePopup* popup = Open();
  TapNode(ButtonShowing(popup, "side/side_option_bgm_on.webp"));
  EXPECT_FALSE(main_->GetSound_Bgm());
  EXPECT_EQ(ButtonsShowing(popup, "side/side_option_bgm_on.webp").size(), 0u);
  TapNode(ButtonShowing(popup, "side/side_option_bgm_off.webp"));
  EXPECT_TRUE(main_->GetSound_Bgm());
}

TEST_F(GamePausePopupTest, JapaneseShowsTheLocalizedPictures) {
  // Must come before Open(), since the pictures are chosen for the popup being built. The two
  // checks cover both folders it draws from, 00_main and 01_ingame.
  main_->languageIndex = 2;
  GamePausePopup* popup = Open();
  EXPECT_EQ(ButtonsShowing(popup, "jp/00_main/side/side_option_bgm_on.webp").size(), 1u);
  EXPECT_EQ(ButtonsShowing(popup, "jp/01_ingame/pause/pause_bt_continue.webp").size(), 1u);
}

TEST_F(GamePausePopupTest, EndingButtonsCallTheirCallbacks) {
  struct Case {
    const char* frame;
    // Points at the fixture's counter instead of copying it, so the count is read after the tap.
    const CallbackCounter* expected;
  };
  const Case cases[] = {{"pause/pause_bt_exit.webp", &exit_},
                        {"pause/pause_bt_retry.webp", &retry_},
                        {"pause/pause_bt_continue.webp", &resume_}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // Assigning in place zeroes the counters without moving them, so the pointers in the table
    // stay valid for every round.
    exit_ = retry_ = resume_ = {};
    GamePausePopup* popup = Open();
    TapNode(ButtonShowing(popup, c.frame));
    EXPECT_EQ(c.expected->calls, 1);
    // With the expected counter at 1, a sum of 1 means the other two are still 0.
    EXPECT_EQ(exit_.calls + retry_.calls + resume_.calls, 1);
    EXPECT_EQ(popup->GetParent(), nullptr);
  }
}

TEST_F(GamePausePopupTest, ButtonsPopFromNinetyFivePercent) {
  // Built by hand because Open() lets half a second pass, and the start scale of 0.95 would be
  // gone by then.
  GamePausePopup* popup = GamePausePopup::CreateLayer(
      false, [] {}, [] {}, [] {});
  scene_->AddChild(popup);
  MyButton* exit = ButtonShowing(popup, "pause/pause_bt_exit.webp");
  EXPECT_FLOAT_EQ(exit->GetScaleX(), 0.95f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(exit->GetScaleX(), 1.0f);
}

}  // namespace
