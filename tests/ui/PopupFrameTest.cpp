// What every popup shares: the modal rule, the deferred back key, one ending per popup.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "tests/support/PopupFixture.h"
#include "ui/ExitGamePopup.h"
#include "ui/GamePausePopup.h"
#include "ui/GameResultPopup.h"
#include "ui/MessagePopup.h"
#include "ui/ModalRule.h"
#include "ui/MyButton.h"
#include "ui/ShopPopup.h"

namespace {

// The callbacks of one popup, in CreateLayer order.
struct Outcomes {
  CallbackCounter first, second, third, fourth;
};

// Checked together with the expected counter: when that one is 1 and the total is 1 too, no other
// callback has run. Counters a popup has no callback for stay at 0.
int Total(const Outcomes& o) {
  return o.first.calls + o.second.calls + o.third.calls + o.fourth.calls;
}

class PopupFrameTest : public PopupTest {};

TEST_F(PopupFrameTest, TheScreenBeneathIsDeafWhileAPopupIsOpen) {
  int screenTaps = 0;
  MyButton* screenButton = MyButton::create(MyButton::kSpringBack, MyButton::kZoom);
  screenButton->LoadTextureNormal("bt_close.webp");
  screenButton->SetPosition(360, 1000);  // clear of the message panel
  screenButton->AddClickEventListener([&](tev::Ref*) { ++screenTaps; });
  screen_->AddChild(screenButton);

  int refreshed = 0;
  // The order every opening follows: pause the layer beneath, build the popup with callbacks that
  // resume that layer, then show it. A callback without the resume would leave the screen deaf
  // after the popup has closed.
  PauseScreenInput(screen_);
  MessagePopup* popup = MessagePopup::CreateLayer("?", MESSAGE_POPUP_CONFIRM,
                                                  ResumeInputThen(screen_, [&] { ++refreshed; }),
                                                  ResumeInputThen(screen_));
  ShowPopupOver(screen_, popup);
  // The popup is placed in the scene itself and not inside the paused screen, so the pause does
  // not reach it.
  ASSERT_EQ(popup->GetParent(), scene_);
  StepSeconds(0.5f);  // the frame has opened

  TapNode(screenButton);
  EXPECT_EQ(screenTaps, 0);

  TapNode(ButtonShowing(popup, "bt_yes.webp"));  // the only button shown
  // ResumeInputThen wraps the given function: one press gives input back and runs the refresh
  // once.
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(popup->GetParent(), nullptr);
  TapNode(screenButton);
  // The same button at the same place answers now, so its silence before came from the pause and
  // not from a missed tap.
  EXPECT_EQ(screenTaps, 1);
}

TEST_F(PopupFrameTest, APopupOverAPopupPausesTheLowerOne) {
  CallbackCounter shopClosed, asked;
  PauseScreenInput(screen_);
  ShopPopup* shop = ShopPopup::CreateLayer(false, ResumeInputThen(screen_, shopClosed.Callback()));
  ShowPopupOver(screen_, shop);
  // The shop is treated as the screen was: whatever lies directly beneath a new popup is paused,
  // and the callbacks of that popup resume it.
  PauseScreenInput(shop);
  // Held by a RefPtr because its parent is read after it has been taken off the scene, when the
  // scene no longer keeps it alive.
  tev::RefPtr<MessagePopup> question = MessagePopup::CreateLayer(
      "?", MESSAGE_POPUP_YES_NO, ResumeInputThen(shop, asked.Callback()), ResumeInputThen(shop));
  ShowPopupOver(shop, question.Get());

  PressBack();
  Step();
  EXPECT_EQ(shopClosed.calls, 0);  // only the question heard the key
  EXPECT_EQ(question->GetParent(), nullptr);
  PressBack();
  Step();
  // Answering the question has resumed the shop, so the second press reaches it. The screen
  // beneath gets its input back only now.
  EXPECT_EQ(shopClosed.calls, 1);
}

// Every popup's back key, the handler it stands for, and when it acts.
TEST_F(PopupFrameTest, BackKeyRunsItsHandlerInTheNextActionStep) {
  using Open = std::function<PopupLayer*(Outcomes&)>;
  // The field expected is a pointer to a member of Outcomes: it names the counter that must go up
  // without tying the table to one Outcomes object.
  struct Case {
    const char* name;
    Open open;
    CallbackCounter Outcomes::*expected;
    float settle;  // seconds before the popup takes input
  };
  // The counters follow the order of the CreateLayer arguments. The exit popup takes yes, no and a
  // third, so answering no is second. The confirm message is given a second callback as well, but
  // with a single button shown the back key must run the first.
  const Case cases[] = {
      {"exit popup answers no",
       [](Outcomes& o) {
         return ExitGamePopup::CreateLayer(o.first.Callback(), o.second.Callback(),
                                           o.third.Callback());
       },
       &Outcomes::second, 0},
      {"two-button message answers no",
       [](Outcomes& o) {
         return MessagePopup::CreateLayer("?", MESSAGE_POPUP_YES_NO, o.first.Callback(),
                                          o.second.Callback());
       },
       &Outcomes::second, 0},
      {"confirm message confirms",
       [](Outcomes& o) {
         return MessagePopup::CreateLayer("!", MESSAGE_POPUP_CONFIRM, o.first.Callback(),
                                          o.second.Callback());
       },
       &Outcomes::first, 0},
      {"pause popup continues",
       [](Outcomes& o) {
         return GamePausePopup::CreateLayer(false, o.first.Callback(), o.second.Callback(),
                                            o.third.Callback());
       },
       &Outcomes::third, 0},
      {"shop closes", [](Outcomes& o) { return ShopPopup::CreateLayer(false, o.first.Callback()); },
       &Outcomes::first, 0},
      {"result leaves",
       [](Outcomes& o) {
         return GameResultPopup::CreateLayer(GAME_MODE_NORMAL, {0, 5, 3, 0, 20, 20}, {},
                                             o.first.Callback(), o.second.Callback(),
                                             o.third.Callback(), o.fourth.Callback());
       },
       &Outcomes::third, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh counters for each popup. They are declared before the popup and so outlive this RefPtr
    // to it, whose callbacks write to them.
    Outcomes outcomes;
    tev::RefPtr<PopupLayer> popup = c.open(outcomes);
    scene_->AddChild(popup.Get());
    // A settle time of 0 lets the back key act before the frame has opened. The result popup needs
    // 2 seconds first.
    StepSeconds(c.settle);
    ClearRecords();

    PressBack();
    // Acting inside the key event would let a handler change the scene while the event is still
    // being delivered.
    EXPECT_EQ(Total(outcomes), 0) << "acted inside the key event";
    Step();
    // Applies the member pointer of this row to this round's counters. The total below then rules
    // out a second callback.
    EXPECT_EQ((outcomes.*c.expected).calls, 1);
    EXPECT_EQ(Total(outcomes), 1);
    EXPECT_EQ(popup->GetParent(), nullptr);
    // The back key sounds like a button press, once. The records were cleared after the settling,
    // so sounds of the opening are not in the list.
    EXPECT_EQ(Effects(), std::vector<std::string>{"1"});

    // The RefPtr still keeps the popup alive here, so it is its removal from the scene, not its
    // destruction, that must stop it from hearing the key.
    PressBack();  // gone: nothing more
    Step();
    EXPECT_EQ(Total(outcomes), 1);
  }
}

TEST_F(PopupFrameTest, BackKeyAndButtonInOneFrameEndThePopupOnce) {
  CallbackCounter yes, no;
  MessagePopup* popup =
      MessagePopup::CreateLayer("?", MESSAGE_POPUP_YES_NO, yes.Callback(), no.Callback());
  scene_->AddChild(popup);
  StepSeconds(0.5f);
  // Two back presses wait for the next step when the tap arrives. The tap acts at once and ends
  // the popup, so the waiting keys must find nothing left to do: yes counts once and no stays at
  // 0.
  PressBack();
  PressBack();
  TapNode(ButtonShowing(popup, "bt_yes.webp"));
  Step();
  EXPECT_EQ(yes.calls, 1);
  EXPECT_EQ(no.calls, 0);
  EXPECT_EQ(Effects(), std::vector<std::string>{"1"});
}

TEST_F(PopupFrameTest, PopupTakesThePlayersSafeAreaScale) {
  // Two different factors, so that exchanged axes would be noticed. The record is put back to 1
  // before the checks, which shows that the popup takes the scale when it is created and keeps it.
  main_->safeAreaScale = {0.9f, 0.8f};
  ShopPopup* popup = ShopPopup::CreateLayer(false, [] {});
  main_->safeAreaScale = {1.0f, 1.0f};
  EXPECT_FLOAT_EQ(popup->GetScaleX(), 0.9f);
  EXPECT_FLOAT_EQ(popup->GetScaleY(), 0.8f);
}

}  // namespace
