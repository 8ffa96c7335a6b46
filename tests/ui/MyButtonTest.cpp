// The press feedback of MyButton: grey and 95 % at once, an elastic spring back on release.
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "tests/support/PopupFixture.h"
#include "ui/MyButton.h"

namespace {

const tev::Color3B kGrey(166, 166, 166);

class MyButtonTest : public PopupTest {
 protected:
  // Puts a button at (360, 640), the point the tests touch, and counts its clicks in clicks_. With
  // no pressed picture the button answers a press by tint and scale; with one it swaps pictures.
  MyButton* AddButton(float duration, const std::string& pressed = "") {
    MyButton* button = MyButton::create(duration, MyButton::kZoom);
    button->LoadTextureNormal("bt_yes.webp");
    if (!pressed.empty()) button->LoadTexturePressed(pressed);
    button->SetPosition(360, 640);
    button->AddClickEventListener([this](tev::Ref*) { ++clicks_; });
    screen_->AddChild(button);
    return button;
  }
  // Sends one phase of finger 0, so that a test can hold, drag or interrupt a press, which a
  // complete tap would not allow.
  static void Touch(tev::TouchPhase phase, float x, float y) {
    tev::Director::GetInstance()->GetEventDispatcher()->DispatchTouch(phase, 0, {x, y});
  }
  int clicks_ = 0;
};

TEST_F(MyButtonTest, PressGreysAndShrinksAtOnceThenSpringsBackOverItsDuration) {
  MyButton* button = AddButton(MyButton::kSpringBack);
  tev::Scale9Sprite* picture = button->GetRendererNormal();
  // The button takes its size from its picture. With no size the touches below would miss it and
  // the failures would point at the wrong cause.
  ASSERT_GT(button->GetContentSize().width, 0.0f);

  Touch(tev::TouchPhase::Began, 360, 640);
  // No step has run since the touch, so the tint and the scale are set directly and not by an
  // animation.
  EXPECT_EQ(picture->GetColor(), kGrey);
  EXPECT_FLOAT_EQ(picture->GetScaleX(), 0.95f);
  Step(20);  // held: no spring while pressed
  EXPECT_FLOAT_EQ(picture->GetScaleX(), 0.95f);

  Touch(tev::TouchPhase::Ended, 360, 640);
  // The click is reported during the release itself and does not wait for the spring to finish.
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(picture->GetColor(), tev::Color3B::White());
  Step(3);
  // After three frames the scale must have left the pressed value without having arrived. The test
  // asks for no exact value, nor for one between the two, as an elastic spring may overshoot.
  EXPECT_NE(picture->GetScaleX(), 0.95f);  // on its way
  EXPECT_NE(picture->GetScaleX(), 1.0f);
  // 3 + 27 = 30 frames, which is half a second at 60 frames a second.
  Step(27);  // 0.5 s in all
  EXPECT_FLOAT_EQ(picture->GetScaleX(), 1.0f);
  // The finished spring must also be gone, so that no action keeps writing the scale.
  EXPECT_EQ(picture->GetNumberOfRunningActions(), 0);
}

TEST_F(MyButtonTest, DraggedOffItStaysPressedUntilTheFingerLiftsAndDoesNotClick) {
  MyButton* button = AddButton(MyButton::kSpringBack);
  Touch(tev::TouchPhase::Began, 360, 640);
  // 240 to the right of the centre, well off the button.
  Touch(tev::TouchPhase::Moved, 600, 640);
  EXPECT_EQ(button->GetRendererNormal()->GetColor(), tev::Color3B(166, 166, 166));
  EXPECT_FLOAT_EQ(button->GetRendererNormal()->GetScaleX(), 0.95f);
  Touch(tev::TouchPhase::Ended, 600, 640);
  // The place of the release decides about the click, but the press feedback ends in either case.
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(button->GetRendererNormal()->GetColor(), tev::Color3B::White());
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(button->GetRendererNormal()->GetScaleX(), 1.0f);
}

TEST_F(MyButtonTest, ZeroDurationSnapsBack) {
  MyButton* button = AddButton(0.0f);
  Touch(tev::TouchPhase::Began, 360, 640);
  Touch(tev::TouchPhase::Ended, 360, 640);
  // Checked without a step: a duration of 0 sets the scale during the release and starts no
  // action.
  EXPECT_FLOAT_EQ(button->GetRendererNormal()->GetScaleX(), 1.0f);
  EXPECT_EQ(button->GetRendererNormal()->GetNumberOfRunningActions(), 0);
}

TEST_F(MyButtonTest, WithAPressedPictureItSwapsPicturesUntinted) {
  MyButton* button = AddButton(MyButton::kSpringBack, "bt_no.webp");
  Touch(tev::TouchPhase::Began, 360, 640);
  EXPECT_FALSE(button->GetRendererNormal()->IsVisible());
  EXPECT_TRUE(button->GetRendererClicked()->IsVisible());
  // The swap replaces the tint, so the normal picture keeps its own colour while it is hidden.
  EXPECT_EQ(button->GetRendererNormal()->GetColor(), tev::Color3B::White());
  Touch(tev::TouchPhase::Ended, 360, 640);
  EXPECT_TRUE(button->GetRendererNormal()->IsVisible());
  EXPECT_FALSE(button->GetRendererClicked()->IsVisible());
  EXPECT_EQ(clicks_, 1);
}

TEST_F(MyButtonTest, DisabledShowsGreyStateWithoutTintAndIgnoresTaps) {
  MyButton* button = AddButton(MyButton::kSpringBack);
  Touch(tev::TouchPhase::Began, 360, 640);
  // Disabling ends the press at once: the tint is taken away and the sprite's own gray state is
  // used, so the two do not add up.
  button->SetEnabled(false);  // mid-press
  EXPECT_EQ(button->GetRendererNormal()->GetColor(), tev::Color3B::White());
  EXPECT_EQ(button->GetRendererNormal()->GetState(), tev::Scale9Sprite::State::Gray);
  // Neither the end of the interrupted press nor a complete new tap may count as a click.
  Touch(tev::TouchPhase::Ended, 360, 640);
  Tap({360, 640});
  EXPECT_EQ(clicks_, 0);
}

TEST_F(MyButtonTest, MarksOnThePictureTakeThePressTint) {
  MyButton* button = AddButton(MyButton::kSpringBack);
  tev::Node* mark = tev::Node::Create();
  // Added to the picture and not to the button, because the press colours the picture and its
  // children take the colour from there.
  button->GetRendererNormal()->AddChild(mark);
  Touch(tev::TouchPhase::Began, 360, 640);
  // The displayed colour includes what is inherited from the parents; the mark's own colour is
  // never set here.
  EXPECT_EQ(mark->GetDisplayedColor(), kGrey);
  Touch(tev::TouchPhase::Ended, 360, 640);
  EXPECT_EQ(mark->GetDisplayedColor(), tev::Color3B::White());
}

}  // namespace
