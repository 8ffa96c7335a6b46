// The option panel: its switches and version, and every way it closes (and the ways it must
// not).
#include <gtest/gtest.h>

#include "bridge/screens/GameOptionPopup.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "state/FileManager.h"
#include "tests/support/PopupFixture.h"
#include "ui/ModalRule.h"
#include "ui/MyButton.h"

namespace {

// On the tint, left of the panel; and on the panel, away from its buttons.
const tev::Vec2 kOnTint(100.0f, 640.0f);
const tev::Vec2 kOnPanel(400.0f, 500.0f);

// The fixture keeps one panel at a time. Open() replaces panel_ and brings the new panel to rest,
// the test then acts on it, and ClosesAfterSlide() judges the result from the panel's parent and
// the callback count together.
class GameOptionPopupTest : public PopupTest {
 protected:
  // Steps through the whole slide-in before returning, so that taps and drags meet the panel at
  // its resting place.
  GameOptionPopup* Open() {
    panel_ = GameOptionPopup::CreateLayer(closed_.Callback());
    PauseScreenInput(screen_);
    ShowPopupOver(screen_, panel_.Get());
    StepSeconds(GameOptionPopup::kSlideSeconds);
    return panel_.Get();
  }
  bool IsOpen() const { return panel_->GetParent() == scene_; }
  // Sends the whole gesture without stepping a frame. From (400, 500) to (501, 500) the moves are
  // at x 450.5 and 501. With equal ends both moves cover no distance, which is how a plain tap is
  // made.
  static void Drag(tev::Vec2 from, tev::Vec2 to) {
    auto* events = tev::Director::GetInstance()->GetEventDispatcher();
    events->DispatchTouch(tev::TouchPhase::Began, 0, from);
    events->DispatchTouch(tev::TouchPhase::Moved, 0, from + (to - from) * 0.5f);
    events->DispatchTouch(tev::TouchPhase::Moved, 0, to);
    events->DispatchTouch(tev::TouchPhase::Ended, 0, to);
  }
  // Steps past the slide-out; true when the panel closed (once) and went.
  bool ClosesAfterSlide() {
    // The extra 0.05 s leaves room for the slide's last frame. The count must be exactly 1, so a
    // missing callback fails as well as a repeated one, and a test that opens several panels must
    // set it to 0 before each.
    StepSeconds(GameOptionPopup::kSlideSeconds + 0.05f);
    return !IsOpen() && closed_.calls == 1;
  }

  // A counted reference, so the panel can still be asked for its parent after it has left the
  // scene.
  tev::RefPtr<GameOptionPopup> panel_;
  CallbackCounter closed_;
};

TEST_F(GameOptionPopupTest, SlidesInWithSwitchesAndVersion) {
  panel_ = GameOptionPopup::CreateLayer([] {});
  // Read before any frame has run, which is why this test does not use Open(): there the slide
  // would already be over.
  EXPECT_EQ(panel_->GetPanel()->GetPosition(), tev::Vec2(500, 0));
  ShowPopupOver(screen_, panel_.Get());
  StepSeconds(0.5f);
  EXPECT_EQ(panel_->GetPanel()->GetPosition(), tev::Vec2(0, 0));
  EXPECT_EQ(panel_->GetVersionLabel()->GetString(), "Ver 1.0.0");
  EXPECT_EQ(panel_->GetMusicButton()->GetRendererNormal()->GetSpriteFrameName(),
            "side/side_option_bgm_on.webp");
  EXPECT_EQ(panel_->GetEffectButton()->GetRendererNormal()->GetSpriteFrameName(),
            "side/side_option_effect_on.webp");
}

TEST_F(GameOptionPopupTest, SwitchImagesFollowTheLanguage) {
  struct Case {
    int language;
    const char* image;
  };
  // Languages 0 and 2 have image folders of their own; 1 and 5 both get the plain path.
  for (const Case c :
       {Case{0, "kr/00_main/side/side_option_bgm_on.webp"},
        Case{2, "jp/00_main/side/side_option_bgm_on.webp"}, Case{1, "side/side_option_bgm_on.webp"},
        Case{5, "side/side_option_bgm_on.webp"}}) {
    // Set before the panel is created, because the image is read straight after creation with no
    // frame between.
    main_->languageIndex = c.language;
    GameOptionPopup* panel = GameOptionPopup::CreateLayer([] {});
    EXPECT_EQ(panel->GetMusicButton()->GetRendererNormal()->GetSpriteFrameName(), c.image);
  }
}

TEST_F(GameOptionPopupTest, SwitchesAreSavedAndTheClickFollowsEffects) {
  Open();
  // Drops what was recorded up to here, so that Effects() holds only the sounds of the taps below.
  ClearRecords();
  TapNode(panel_->GetEffectButton());
  EXPECT_FALSE(main_->GetSound_Eff());
  EXPECT_TRUE(Effects().empty());  // switched off before the click
  EXPECT_EQ(panel_->GetEffectButton()->GetRendererNormal()->GetSpriteFrameName(),
            "side/side_option_effect_off.webp");
  EXPECT_FALSE(FileManager::GetInstance()->ReadHardFile()->sound_eff);
  // Effects are on again before the click plays, so this tap is heard, and its click is the only
  // one recorded.
  TapNode(panel_->GetEffectButton());
  EXPECT_EQ(Effects(), std::vector<std::string>{"1"});

  TapNode(panel_->GetMusicButton());
  EXPECT_FALSE(main_->GetSound_Bgm());
  EXPECT_FALSE(FileManager::GetInstance()->ReadHardFile()->sound_bgm);
  EXPECT_EQ(panel_->GetMusicButton()->GetRendererNormal()->GetSpriteFrameName(),
            "side/side_option_bgm_off.webp");
  EXPECT_TRUE(IsOpen());
}

TEST_F(GameOptionPopupTest, SwipeRightOfMoreThanAHundredCloses) {
  struct Case {
    const char* what;
    tev::Vec2 from;
    tev::Vec2 to;
    bool closes;
  };
  // The limit itself does not close: x 400 to 501 does, 400 to 500 does not. The drag to the left
  // is 150 long, so only its direction keeps the panel open.
  const Case cases[] = {
      {"101 right on the panel", kOnPanel, kOnPanel + tev::Vec2(101, 0), true},
      {"101 right on the tint", kOnTint, kOnTint + tev::Vec2(101, 0), true},
      {"100 right on the panel", kOnPanel, kOnPanel + tev::Vec2(100, 0), false},
      {"left on the panel", kOnPanel, kOnPanel - tev::Vec2(150, 0), false},
      {"a tap on the panel", kOnPanel, kOnPanel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closed_.calls = 0;
    Open();
    Drag(c.from, c.to);
    EXPECT_EQ(ClosesAfterSlide(), c.closes);
    // A panel that rightly stayed open would otherwise still be in the scene beneath the next
    // case's panel.
    if (IsOpen()) panel_->RemoveFromParent();
  }
}

TEST_F(GameOptionPopupTest, TapOnTheTintOptionButtonOrBackCloses) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    closed_.calls = 0;
    Open();
    if (way == 0) Tap(kOnTint);
    if (way == 1) TapNode(ButtonShowing(panel_.Get(), "main_top_bt_option.webp"));
    if (way == 2) PressBack();
    EXPECT_TRUE(ClosesAfterSlide());
  }
}

TEST_F(GameOptionPopupTest, ClosingPanelTakesNoMoreInput) {
  Open();
  Tap(kOnTint);
  StepSeconds(0.1f);
  // Compared with its own earlier value, so the test does not depend on whether music starts on or
  // off.
  const bool music = main_->GetSound_Bgm();
  TapNode(panel_->GetMusicButton());
  PressBack();
  Tap(kOnTint);
  EXPECT_EQ(main_->GetSound_Bgm(), music);
  // Also shows that the second Back and tint tap did not run the callback again, since the count
  // must still be 1.
  EXPECT_TRUE(ClosesAfterSlide());
}

}  // namespace
