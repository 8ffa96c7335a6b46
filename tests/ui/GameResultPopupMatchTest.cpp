// The result of a match: outcome images and the winner's pulse, flags and names, the reward,
// and the rematch button with the handshake of both sides.
#include <gtest/gtest.h>

#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/TextManager.h"
#include "tests/support/PopupFixture.h"
#include "ui/GameResultPopup.h"
#include "ui/MyButton.h"

namespace {

constexpr float kEntrySeconds = 0.8f;  // the info group has faded in

// Opens the popup in multiplayer mode with counting callbacks and plays both ends of the rematch
// handshake: Receive delivers a message as if it came from the host, and Sent counts the numbers
// the game sent back. The popup and the bridge share their state through the NetworkManager
// singleton.
class GameResultPopupMatchTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // The singleton outlives each test, so flags left by an earlier one would change whether the
    // rematch button is enabled.
    Network()->enemyDisconnected = Network()->myRematch = Network()->enemyRematch = false;
  }

  static NetworkManager* Network() { return NetworkManager::GetInstance(); }

  // The outcome is 1 for a win, 0 for a loss and 2 for a draw. The texts are flag and name of the
  // player, then flag and name of the opponent.
  GameResultPopup* Open(int outcome, int gold,
                        std::vector<std::string> texts = {"kr", "Me", "jp", "You"}) {
    GameResultPopup* popup =
        GameResultPopup::CreateLayer(GAME_MODE_MULTI, {outcome, gold}, texts, retry_.Callback(),
                                     next_.Callback(), cancel_.Callback(), view_.Callback());
    scene_->AddChild(popup);
    return popup;
  }

  // The shown sprites of a frame below the popup.
  static std::vector<tev::Sprite*> Showing(GameResultPopup* popup, const std::string& frame) {
    std::vector<tev::Sprite*> sprites;
    for (tev::Node* n : FindNodes(popup, [&](tev::Node* n) {
           auto* sprite = dynamic_cast<tev::Sprite*>(n);
           return sprite != nullptr && sprite->GetSpriteFrameName() == frame && IsShown(n);
         })) {
      // The filter has already proved the type, so a static cast is enough.
      sprites.push_back(static_cast<tev::Sprite*>(n));
    }
    return sprites;
  }
  static bool ShowsText(GameResultPopup* popup, const std::string& text) {
    return !FindNodes(popup, [&](tev::Node* n) {
              auto* label = dynamic_cast<tev::Label*>(n);
              return label != nullptr && label->GetString() == text && IsShown(n);
            }).empty();
  }
  static MyButton* Rematch(GameResultPopup* popup) {
    return ButtonShowing(popup, "result/result_bt_retry.webp");
  }
  // Counts how often one code went to the host. The signature is compared as well as the name, and
  // calls without arguments or with another type in first place are passed over instead of
  // throwing.
  int Sent(int code) const {
    int count = 0;
    for (const auto& call : host_.CallsTo(HostProtocol::kSendNumbers.name)) {
      const auto* sent = call.args.empty() ? nullptr : std::get_if<int32_t>(&call.args[0]);
      if (call.signature == HostProtocol::kSendNumbers.signature && sent != nullptr &&
          *sent == code)
        ++count;
    }
    return count;
  }
  static void Receive(signed char letter) {
    // The zero ends the text but is not part of the message, so the length given is 1.
    const signed char message[] = {letter, 0};
    Network()->ReceiveInterMsg(message, 1);
  }

  CallbackCounter retry_, next_, cancel_, view_;
};

TEST_F(GameResultPopupMatchTest, OutcomeShowsTheImagesAndPulsesTheWinnersSide) {
  const struct {
    int outcome;
    const char* left;  // frame of the left image, or null when hidden
    const char* right;
    bool draw;
  } cases[] = {
      {1, "result/result_multi_win.webp", "result/result_multi_lose.webp", false},
      {0, "result/result_multi_lose.webp", "result/result_multi_win.webp", false},
      {2, nullptr, nullptr, true},
  };
  for (const auto& c : cases) {
    GameResultPopup* popup = Open(c.outcome, c.outcome == 1 ? 10 : 0);
    const auto wins = Showing(popup, "result/result_multi_win.webp");
    const auto loses = Showing(popup, "result/result_multi_lose.webp");
    EXPECT_EQ(Showing(popup, "result/result_multi_draw.webp").size(), c.draw ? 1u : 0u);
    if (c.draw) {
      EXPECT_TRUE(wins.empty() && loses.empty());
    } else {
      // Both lists are indexed below, so a missing image has to end the test here.
      ASSERT_EQ(wins.size(), 1u);
      ASSERT_EQ(loses.size(), 1u);
      // The winner stands on the side the outcome says, and only it pulses.
      EXPECT_EQ(wins[0]->GetPositionX() < loses[0]->GetPositionX(), c.outcome == 1);
      // The pulse is the only action that may run on the winner's image; the loser's image must
      // stand still.
      EXPECT_EQ(wins[0]->GetNumberOfRunningActions(), 1);
      EXPECT_EQ(loses[0]->GetNumberOfRunningActions(), 0);
      // Up to 1.1 in half a second, back in the next.
      StepSeconds(0.5f);
      EXPECT_NEAR(wins[0]->GetScaleX(), 1.1f, 0.01f);
      StepSeconds(0.5f);
      EXPECT_NEAR(wins[0]->GetScaleX(), 1.0f, 0.01f);
    }
    EXPECT_TRUE(ShowsText(popup, "Me"));
    EXPECT_TRUE(ShowsText(popup, "You"));
    EXPECT_TRUE(ShowsText(popup, c.outcome == 1 ? "10" : "0"));
    EXPECT_EQ(Showing(popup, "kr.webp").size(), 1u);
    EXPECT_EQ(Showing(popup, "jp.webp").size(), 1u);
    EXPECT_EQ(Showing(popup, "result/result_multi_reward.webp").size(), 1u);
    // A match has no stars, stage numbers, next stage or replay.
    EXPECT_TRUE(Showing(popup, "result/result_star.webp").empty());
    for (MyButton* next : ButtonsShowing(popup, "result/result_bt_next.webp")) {
      EXPECT_FALSE(IsShown(next));
    }
    // Takes the popup out of the scene before the next outcome opens its own.
    popup->RemoveFromParent();
  }
}

TEST_F(GameResultPopupMatchTest, FlagsAndNamesFromTheHostAreShownOnlyWhenClean) {
  // A flag that looks like a path, and a name with two unprintable bytes in it. The list also
  // stops after the third entry, so the popup has to open without the opponent's name.
  GameResultPopup* popup =
      Open(1, 10, {"../../secret", std::string("Bad\x01\xff") + std::string(40, 'x'), "jp"});
  EXPECT_EQ(Showing(popup, "none.webp").size(), 1u);  // the unknown flag
  EXPECT_EQ(Showing(popup, "jp.webp").size(), 1u);
  // The clean name, shrunk or cut short with an ellipsis to stay inside its 170-wide area.
  const auto named = FindNodes(popup, [](tev::Node* n) {
    // "Badx" can only be found if both bytes between the d and the first x were dropped. Matching
    // the beginning alone allows for a name that was cut short.
    auto* label = dynamic_cast<tev::Label*>(n);
    return label != nullptr && label->GetString().rfind("Badx", 0) == 0 && IsShown(n);
  });
  ASSERT_EQ(named.size(), 1u);
  const std::string shown = static_cast<tev::Label*>(named[0])->GetString();
  EXPECT_EQ(shown.find_first_of("\x01\xff"), std::string::npos) << shown;
  // The bounding box includes the scale, so the limit holds whether the name was shrunk or cut.
  // The small extra allows for float rounding.
  EXPECT_LE(named[0]->GetBoundingBox().size.width, 170.0f + 0.01f);
}

TEST_F(GameResultPopupMatchTest, ShortNamesShowWholeAndUnscaled) {
  GameResultPopup* popup = Open(1, 10, {"kr", "Sophia21", "jp"});
  const auto named = FindNodes(popup, [](tev::Node* n) {
    auto* label = dynamic_cast<tev::Label*>(n);
    return label != nullptr && label->GetString() == "Sophia21" && IsShown(n);
  });
  ASSERT_EQ(named.size(), 1u);
  // Its box is its text's own, so the letters below the line are not cut off.
  EXPECT_EQ(named[0]->GetScale(), 1.0f);
  EXPECT_GT(named[0]->GetContentSize().height, 28.0f);
}

// Goes through all four combinations of the two flags; only the one with both false may enable the
// button.
TEST_F(GameResultPopupMatchTest, RematchIsOfferedOnlyWhileNeitherAskedNorGone) {
  const struct {
    bool myRematch;
    bool enemyDisconnected;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    // The flags are set before the popup opens, because the button is checked at once, without a
    // step in between.
    Network()->myRematch = c.myRematch;
    Network()->enemyDisconnected = c.enemyDisconnected;
    GameResultPopup* popup = Open(0, 0);
    MyButton* rematch = Rematch(popup);
    ASSERT_NE(rematch, nullptr);
    EXPECT_EQ(rematch->IsEnabled(), !c.myRematch && !c.enemyDisconnected);
    // The button keeps its place in each case: when not offered it is disabled, not moved.
    EXPECT_EQ(rematch->GetPosition(), tev::Vec2(592.0f, 134.5f));
    popup->RemoveFromParent();
  }
}

TEST_F(GameResultPopupMatchTest, RematchFromEitherSideSendsStartExactlyOnce) {
  // The player first: 27 now, 29 from the bridge when the opponent's request comes.
  GameResultPopup* popup = Open(1, 10);
  // Lets the entry animation finish, so that the tap reaches a button that is already shown.
  StepSeconds(kEntrySeconds);
  TapNode(Rematch(popup));
  EXPECT_EQ(Sent(HostProtocol::kGameRematch), 1);
  // The player's request alone must not start the match; the opponent has not answered yet.
  EXPECT_EQ(Sent(HostProtocol::kGameStartRematch), 0);
  EXPECT_FALSE(Rematch(popup)->IsEnabled());
  TapNode(Rematch(popup));  // disabled: nothing more
  Receive(HostProtocol::kOpponentRematch);
  EXPECT_EQ(Sent(HostProtocol::kGameRematch), 1);
  EXPECT_EQ(Sent(HostProtocol::kGameStartRematch), 1);
  // In a match the button goes through the handshake and not through the retry callback.
  EXPECT_EQ(retry_.calls, 0);
  EXPECT_EQ(popup->GetParent(), scene_);  // the popup waits for the new match
  popup->RemoveFromParent();

  // The opponent first: the player's request completes the pair and sends 29 itself.
  Network()->myRematch = Network()->enemyRematch = false;
  // Sets the counts back to zero, so that Sent below sees only the second order of events. The
  // flags had to be cleared too, or the new popup would open with its button disabled.
  ClearRecords();
  popup = Open(0, 0);
  StepSeconds(kEntrySeconds);
  Receive(HostProtocol::kOpponentRematch);
  // The opponent's request alone sends nothing; it is only remembered until the player asks as
  // well.
  EXPECT_EQ(Sent(HostProtocol::kGameStartRematch), 0);
  TapNode(Rematch(popup));
  EXPECT_EQ(Sent(HostProtocol::kGameRematch), 1);
  EXPECT_EQ(Sent(HostProtocol::kGameStartRematch), 1);
}

TEST_F(GameResultPopupMatchTest, SubstituteMatchOffersNoRematch) {
  // Nobody asks for a rematch or leaves in this test: the role given at the start of the match is
  // what keeps the button disabled. The match has to be started before the popup opens.
  Network()->ReceiveStartMulti("kr|Me|us|Aiden12", 40, HostProtocol::kRoleNoOpponent);
  GameResultPopup* popup = Open(1, 10);
  StepSeconds(kEntrySeconds);
  EXPECT_FALSE(Rematch(popup)->IsEnabled());
  TapNode(Rematch(popup));
  EXPECT_EQ(Sent(HostProtocol::kGameRematch), 0);
}

TEST_F(GameResultPopupMatchTest, OpponentLeavingOrComingBackToastsAndRefreshes) {
  GameResultPopup* popup = Open(1, 10);
  StepSeconds(kEntrySeconds);
  const std::string left = TextManager::GetInstance()->GetText(TEXT_OPPONENT_LEFT);
  Receive(HostProtocol::kOpponentLeft);
  EXPECT_TRUE(Rematch(popup)->IsEnabled());  // not inside the bridge's call
  // The popup takes up the change in the next step, so the button and the toast are checked only
  // after it.
  Step();
  EXPECT_FALSE(Rematch(popup)->IsEnabled());
  EXPECT_EQ(Toasts(), std::vector<std::string>{left});
  // The return must undo the disabling, so a rematch can be asked for again without opening a new
  // popup.
  Receive(HostProtocol::kOpponentBack);
  Step();
  EXPECT_TRUE(Rematch(popup)->IsEnabled());
  // The list still holds the first toast. The return is announced with the same text, so it
  // appears twice.
  EXPECT_EQ(Toasts(), (std::vector<std::string>{left, left}));
}

// A rematch asked after the service is gone would go nowhere.
TEST_F(GameResultPopupMatchTest, LosingTheServiceDisablesRematchWithoutAToast) {
  GameResultPopup* popup = Open(0, 0);
  StepSeconds(kEntrySeconds);
  Receive(HostProtocol::kGameInterrupted);
  Step();
  // The interruption sets the same flag as an opponent who left, which disables the button, but
  // here no toast may appear.
  EXPECT_TRUE(Network()->enemyDisconnected);
  EXPECT_FALSE(Rematch(popup)->IsEnabled());
  EXPECT_TRUE(Toasts().empty());
  // The tap checks the effect as well as the look: a disabled button must send nothing.
  TapNode(Rematch(popup));
  EXPECT_EQ(Sent(HostProtocol::kGameRematch), 0);
}

TEST_F(GameResultPopupMatchTest, ExitLeavesThroughTheCancelCallback) {
  GameResultPopup* popup = Open(2, 0);
  StepSeconds(kEntrySeconds);
  TapNode(ButtonShowing(popup, "result/result_bt_exit.webp"));
  EXPECT_EQ(cancel_.calls, 1);
  // The popup must also have left the scene by itself; the test does not remove it.
  EXPECT_EQ(popup->GetParent(), nullptr);
}

}  // namespace
