// The message popup's two layouts and the exit popup's question.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nodes/Label.h"
#include "state/TextManager.h"
#include "tests/support/PopupFixture.h"
#include "ui/ExitGamePopup.h"
#include "ui/MessagePopup.h"
#include "ui/MyButton.h"

namespace {

// The helpers read a popup back from its node tree, by node type and visibility, so the tests
// check what is on screen and not how the popup stores it.
class MessagePopupTest : public PopupTest {
 protected:
  // Returns the text of the first label FindNodes reports, or an empty string when there is none.
  // A popup that gains a label ahead of its message would change what this returns.
  static std::string ShownText(tev::Node* popup) {
    for (tev::Node* node :
         FindNodes(popup, [](tev::Node* n) { return dynamic_cast<tev::Label*>(n) != nullptr; })) {
      return static_cast<tev::Label*>(node)->GetString();
    }
    return "";
  }
  // Lists the visible buttons in the order FindNodes reports them, leaving out those that exist
  // but are hidden. The positions are relative to each button's parent, the frame.
  static std::vector<tev::Vec2> ShownButtons(tev::Node* popup) {
    std::vector<tev::Vec2> positions;
    for (tev::Node* node : FindNodes(popup, [](tev::Node* n) {
           return dynamic_cast<MyButton*>(n) != nullptr && IsShown(n);
         })) {
      positions.push_back(node->GetPosition());
    }
    return positions;
  }
};

TEST_F(MessagePopupTest, ConfirmTypeShowsOnlyTheCentredButton) {
  CallbackCounter yes, no;
  MessagePopup* popup =
      MessagePopup::CreateLayer("Saved.", MESSAGE_POPUP_CONFIRM, yes.Callback(), no.Callback());
  scene_->AddChild(popup);
  StepSeconds(0.5f);  // the frame has opened
  EXPECT_EQ(ShownText(popup), "Saved.");
  // The vector must hold one entry, so a second visible button fails the test wherever it stands.
  EXPECT_EQ(ShownButtons(popup), (std::vector<tev::Vec2>{{362, 106}}));
  TapNode(ButtonShowing(popup, "bt_yes.webp"));
  EXPECT_EQ(yes.calls, 1);
  EXPECT_EQ(no.calls, 0);
}

TEST_F(MessagePopupTest, YesNoTypeShowsBothAnswers) {
  CallbackCounter yes, no;
  MessagePopup* popup =
      MessagePopup::CreateLayer("Leave?", MESSAGE_POPUP_YES_NO, yes.Callback(), no.Callback());
  scene_->AddChild(popup);
  StepSeconds(0.5f);
  // Both answers share the height 106, and the order of the pair matters: the left position is
  // expected first.
  EXPECT_EQ(ShownButtons(popup), (std::vector<tev::Vec2>{{96, 106}, {627, 106}}));
  TapNode(ButtonShowing(popup, "bt_no.webp"));
  EXPECT_EQ(no.calls, 1);
  EXPECT_EQ(yes.calls, 0);
}

TEST_F(MessagePopupTest, FrameOpensFromNothingInHalfASecond) {
  MessagePopup* popup = MessagePopup::CreateLayer(
      "?", MESSAGE_POPUP_YES_NO, [] {}, [] {});
  scene_->AddChild(popup);
  // The buttons are children of the frame, so the parent of any of them is the node whose scale is
  // animated.
  tev::Node* frame = ButtonShowing(popup, "bt_no.webp")->GetParent();
  // Read before any step: the frame starts flat, which is why tests that tap or measure a button
  // wait half a second first.
  EXPECT_FLOAT_EQ(frame->GetScaleY(), 0.0f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(frame->GetScaleY(), 1.0f);
}

// The frame's rim is 14 wide: a button keeps a margin of 10 or more inside it.
TEST_F(MessagePopupTest, ButtonsKeepAMarginInsideTheFrame) {
  // Functions rather than ready popups, so that each popup is created in its own round of the
  // loop, after the one before has been removed.
  const std::function<tev::Node*()> opens[] = {
      [] { return MessagePopup::CreateLayer("?", MESSAGE_POPUP_YES_NO, [] {}, [] {}); },
      [] { return ExitGamePopup::CreateLayer([] {}, [] {}, [] {}); },
  };
  for (const auto& open : opens) {
    tev::Node* popup = open();
    scene_->AddChild(popup);
    StepSeconds(0.5f);  // the frame has opened
    tev::Node* frame = ButtonShowing(popup, "bt_no.webp")->GetParent();
    // Of this box only the width is used. The buttons' own boxes are measured from the frame's
    // left edge, so 0 and this width are the limits they are compared with.
    const tev::Rect inside = frame->GetBoundingBox();
    for (const char* picture : {"bt_no.webp", "bt_yes.webp"}) {
      const tev::Rect button = ButtonShowing(popup, picture)->GetBoundingBox();
      // The rim of 14 plus the margin of 10 gives 24, on the left here and on the right below.
      EXPECT_GE(button.MinX(), 24.0f) << popup->GetKind() << " " << picture;
      EXPECT_LE(button.MaxX(), inside.size.width - 24.0f) << popup->GetKind() << " " << picture;
    }
    popup->RemoveFromParent();
  }
}

TEST_F(MessagePopupTest, ExitPopupAsksTheExitQuestion) {
  CallbackCounter yes, no, more;
  ExitGamePopup* popup = ExitGamePopup::CreateLayer(yes.Callback(), no.Callback(), more.Callback());
  scene_->AddChild(popup);
  StepSeconds(0.5f);
  // ShownText gives an empty string when it finds no label, so an empty question would make the
  // next comparison pass with nothing shown.
  ASSERT_FALSE(TextManager::GetInstance()->GetText(TEXT_EXIT_GAME).empty());
  EXPECT_EQ(ShownText(popup), TextManager::GetInstance()->GetText(TEXT_EXIT_GAME));
  TapNode(ButtonShowing(popup, "bt_yes.webp"));
  EXPECT_EQ(yes.calls, 1);
  EXPECT_EQ(no.calls + more.calls, 0);
  // The popup takes itself off the scene when answered; the callbacks here do nothing but count.
  EXPECT_EQ(popup->GetParent(), nullptr);
}

}  // namespace
