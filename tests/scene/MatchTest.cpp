// A match in the game scene: the race against a live or a substitute opponent, its ends, what
// the end stores and sends, the host's match messages, and leaving.
#include <algorithm>
#include <cstdint>

#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "scene/MatchHeader.h"
#include "state/FileManager.h"
#include "state/MainManager.h"
#include "state/TextManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/GameResultPopup.h"

namespace {

// Plays matches by stepping frames at 60 per second. OpenMatch sets the network flags and builds
// the scene; from there a race moves on through passing time, the player's own moves and messages
// handed to the network manager as if the host had sent them. Such a message is acted on in the
// next frame, so the tests step once before looking for its effect. Results are read from the game
// phase, the result popup, the stored ghost and the calls recorded in host_, which pile up until
// ClearCalls.
constexpr int kFramesPerSecond = 60;
// At 60 frames per second the delay takes 24 of these, which leaves 16 for the fade.
constexpr int kLeaveFrames = 40;  // the 0.4 s delay and the fade
// Country and name of the player, then country and name of the opponent, split at the bars.
const std::string kMatchText = "kr|Me|jp|You";

class MatchTest : public SceneTest {
 protected:
  // A match scene against a live opponent (role 0) or a substitute (role 1).
  GameScene* OpenMatch(int map, int role, const std::string& info = kMatchText) {
    // The role is not handed to the scene: only enemyDisconnected tells the two kinds of opponent
    // apart here, so it is set before Open builds the scene. The rematch flags live in the same
    // singleton and are dropped so that no earlier request carries over.
    NetworkManager* network = NetworkManager::GetInstance();
    network->enemyDisconnected = role == HostProtocol::kRoleNoOpponent;
    network->myRematch = network->enemyRematch = false;
    return Open(map, GAME_MODE_MULTI, info);
  }
  // Adding a half makes the cast round to the nearest frame instead of cutting off a product that
  // lands just under a whole number; 0.2 s gives 12 frames.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

  // The values sent with a numbers-form code, in order.
  std::vector<int> Sent(int code) const {
    std::vector<int> values;
    for (const auto& call : host_.CallsTo(HostProtocol::kSendNumbers.name)) {
      // CallsTo is given only the method name, so calls with another argument list are passed over
      // before std::get reads their arguments as integers; a wrong type there would throw.
      if (call.signature != HostProtocol::kSendNumbers.signature) continue;
      if (std::get<int32_t>(call.args[0]) == code)
        values.push_back(std::get<int32_t>(call.args[1]));
    }
    return values;
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (const auto& call : host_.CallsTo(HostProtocol::kSendText.name)) {
      if (std::get<int32_t>(call.args[0]) == HostProtocol::kToastMessage)
        texts.push_back(std::get<std::string>(call.args[1]));
    }
    return texts;
  }
  static void Receive(std::vector<signed char> message) {
    NetworkManager::GetInstance()->ReceiveInterMsg(message.data(), message.size());
  }
  // A bare letter travels as two bytes, the letter and a zero. The two-element list can only build
  // the vector, so this reaches the overload above and does not call itself.
  static void Receive(HostProtocol::IncomingLetter letter) { Receive({letter, 0}); }
  // Empty when no race was stored for the map, which the test of the host's endings relies on.
  static std::vector<int> Ghost(int map) { return FileManager::GetInstance()->ReadGhostFile(map); }
  // Whether the result popup shows a picture.
  bool ResultShows(const std::string& frame) const {
    tev::Node* popup = scene_->GetResultPopup();
    return popup != nullptr && FindShown(popup, frame);
  }
  static bool FindShown(const tev::Node* node, const std::string& frame) {
    // A hidden node ends the search of its whole branch, so a picture that is itself visible under
    // a hidden parent does not count as shown.
    if (!node->IsVisible()) return false;
    if (auto* sprite = dynamic_cast<const tev::Sprite*>(node)) {
      // The words on it may be in the player's language: "kr/01_ingame/" + frame.
      const std::string& name = sprite->GetSpriteFrameName();
      // Compares only the end of the name. With a 13-letter prefix before the 28 letters of
      // "result/result_multi_win.webp", the comparison starts at 41 - 28 = 13. The size check
      // comes first because the unsigned subtraction would wrap for a shorter name.
      if (name.size() >= frame.size() &&
          name.compare(name.size() - frame.size(), frame.size(), frame) == 0) {
        return true;
      }
    }
    for (const tev::Node* child : node->GetChildren()) {
      if (FindShown(child, frame)) return true;
    }
    return false;
  }
};

// The room map has two goals, so an opponent count of 2 would end the race. The loop stops at
// frame 4799, one short of second 80.
TEST_F(MatchTest, SubstituteWithoutGhostNeverFinishesBeforeSecondEighty) {
  OpenMatch(kRoomMap, HostProtocol::kRoleNoOpponent);
  // Every frame up to the one before second 80 (opening stepped the first).
  for (int frame = 2; frame < 80 * kFramesPerSecond; ++frame) {
    Step();
    ASSERT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY) << frame;
    ASSERT_LT(scene_->GetMatchPlay().GetMatch()->GetOpponentBoxesOnGoal(), 2) << frame;
  }
  // 630 more frames reach frame 5429, past the 90-second limit at 5400. Who wins is left to
  // chance, so only the end itself is checked.
  StepSeconds(10.5f);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
  EXPECT_EQ(CountPopups("GameResultPopup"), 1);
}

TEST_F(MatchTest, SubstituteReplaysTheStoredGhostThenGoesOnAtRandom) {
  // One sample per second: ten seconds with no box home, then twenty with one.
  std::vector<int> ghost(30, 0);
  for (size_t i = 10; i < 30; ++i) ghost[i] = 1;
  FileManager::GetInstance()->WriteGhostFile(kRoomMap, ghost);
  OpenMatch(kRoomMap, HostProtocol::kRoleNoOpponent);
  // Ten samples are used by now, the last of them ghost[9], so the count is still 0; ghost[10] is
  // due at second 11.
  StepSeconds(10.5f);
  EXPECT_EQ(scene_->GetMatchPlay().GetMatch()->GetOpponentBoxesOnGoal(), 0);
  StepSeconds(20);
  EXPECT_EQ(scene_->GetMatchPlay().GetMatch()->GetOpponentBoxesOnGoal(), 1);
  EXPECT_EQ(scene_->GetMatchPlay().GetMatch()->GetGhostLeft(), 0u);
  // The header shows the substitute's count.
  EXPECT_EQ(scene_->GetHud().GetMatchHeader()->GetCount(1)->GetString(), "1/2");
  // The ghost no longer fixes the count, so it is only bounded: it must stay below the 2 that
  // would finish the race.
  StepSeconds(5);
  EXPECT_LE(scene_->GetMatchPlay().GetMatch()->GetOpponentBoxesOnGoal(), 1);
}

TEST_F(MatchTest, DrawAtNinetySecondsGivesNoGold) {
  const int gold = MainManager::GetInstance()->GetGold();
  OpenMatch(kRoomMap, HostProtocol::kRoleLiveOpponent);
  // With the frame stepped by opening this is frame 5395, five short of the limit at 5400; the 12
  // frames of the next step cross it.
  StepSeconds(89.9f);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);
  StepSeconds(0.2f);
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
  EXPECT_TRUE(ResultShows("result/result_multi_draw.webp"));
  EXPECT_EQ(MainManager::GetInstance()->GetGold(), gold);
  EXPECT_EQ(MainManager::GetInstance()->GetScore(1), 0);
  // One report a second, then the final count; the full race is the ghost.
  EXPECT_EQ(Sent(HostProtocol::kGameRemainBlock), std::vector<int>(91, 0));
  EXPECT_EQ(Ghost(kRoomMap), std::vector<int>(90, 0));
}

TEST_F(MatchTest, WinAtSecondFortyStoresFortySamplesAndTheBoxCount) {
  const int gold = MainManager::GetInstance()->GetGold();
  OpenMatch(kLineMap, HostProtocol::kRoleLiveOpponent);
  // Frame 2413 is just past the fortieth sample at 2400. The 47 frames left before the next one at
  // 2460 give the push time to end, so the ghost gets no extra second.
  StepSeconds(40.2f);
  ASSERT_TRUE(scene_->PlayerAction('R', false));
  StepUntilIdle();
  Step();
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
  EXPECT_TRUE(ResultShows("result/result_multi_win.webp"));
  EXPECT_EQ(scene_->GetHintPlayer().GetReplayStep(), 1);  // the board keeps the final position
  EXPECT_EQ(MainManager::GetInstance()->GetGold(), gold + 10);
  EXPECT_EQ(MainManager::GetInstance()->GetScore(1), 1);
  // A win adds the final count behind the forty samples, which makes 41 entries.
  std::vector<int> expected(40, 0);
  expected.push_back(1);
  EXPECT_EQ(Ghost(kLineMap), expected);
  EXPECT_EQ(Sent(HostProtocol::kGameRemainBlock).back(), 1);
}

TEST_F(MatchTest, OpponentFinishingLosesAndReportsTheCountOnceMore) {
  OpenMatch(kRoomMap, HostProtocol::kRoleLiveOpponent);
  // A move of the player's own, so that the replay step of 0 checked at the end shows a real
  // return to the start.
  ASSERT_TRUE(scene_->PlayerAction('r', true));
  StepSeconds(3.5f);
  Receive(HostProtocol::MessageWithInt(HostProtocol::kOpponentBoxes, 1));
  Step();
  EXPECT_EQ(scene_->GetHud().GetMatchHeader()->GetCount(1)->GetString(), "1/2");
  // Drops the three reports of the first seconds. The next one is not due before frame 240 and the
  // race ends at 213, so both zeros found below come from the ending.
  host_.ClearCalls();
  Receive(HostProtocol::MessageWithInt(HostProtocol::kOpponentBoxes, 2));
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);
  Step();
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
  EXPECT_TRUE(ResultShows("result/result_multi_lose.webp"));
  EXPECT_EQ(Sent(HostProtocol::kGameRemainBlock), (std::vector<int>{0, 0}));
  // Back to the start position under the result.
  EXPECT_EQ(scene_->GetHintPlayer().GetReplayStep(), 0);
  // Only the samples of seconds 1 to 3: unlike a win, a lost race gets no final count added.
  EXPECT_EQ(Ghost(kRoomMap).size(), 3u);
}

// An interrupted game counts as a loss without gold; an opponent who leaves gives the win, its 10
// gold and one toast.
TEST_F(MatchTest, EndsByTheHostStoreNoGhostAndSendNoFinalCount) {
  const struct {
    HostProtocol::IncomingLetter letter;
    const char* image;
    int gold;
    size_t toasts;
  } cases[] = {
      {HostProtocol::kGameInterrupted, "result/result_multi_lose.webp", 0, 0},
      {HostProtocol::kOpponentLeft, "result/result_multi_win.webp", 10, 1},
  };
  for (const auto& c : cases) {
    // Read anew in each pass, so that a case is measured only by its own gain.
    const int gold = MainManager::GetInstance()->GetGold();
    OpenMatch(kRoomMap, HostProtocol::kRoleLiveOpponent);
    StepSeconds(5.5f);
    // Clears the reports of the first five seconds; a count found after the letter could then only
    // be a final one.
    host_.ClearCalls();
    Receive(c.letter);
    EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_PLAY);  // on the next tick
    Step();
    EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER) << c.letter;
    EXPECT_TRUE(ResultShows(c.image)) << c.letter;
    EXPECT_TRUE(Sent(HostProtocol::kGameRemainBlock).empty()) << c.letter;
    EXPECT_TRUE(Ghost(kRoomMap).empty()) << c.letter;
    EXPECT_EQ(MainManager::GetInstance()->GetGold(), gold + c.gold);
    EXPECT_EQ(Toasts().size(), c.toasts);
  }
}

TEST_F(MatchTest, HeaderShowsBothSidesAndTheTimeLeft) {
  OpenMatch(kRoomMap, HostProtocol::kRoleLiveOpponent, "xx|" + std::string(30, 'n') + "|ca|Bo");
  MatchHeader* header = scene_->GetHud().GetMatchHeader();
  EXPECT_TRUE(header->IsVisible());
  EXPECT_EQ(header->GetFlag(0)->GetSpriteFrameName(), "none.webp");  // no such country
  EXPECT_EQ(header->GetFlag(1)->GetSpriteFrameName(), "ca.webp");
  EXPECT_EQ(header->GetFlag(1)->GetContentSize(), tev::Size(101, 69));
  // A long name shrinks, then loses its end, to stay clear of the clock and the rim.
  const tev::Label* longName = header->GetName(0);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // name still begins with its own letters.
  EXPECT_EQ(longName->GetString().rfind("nnnn", 0), 0u);
  // The ellipsis takes three bytes in UTF-8, so finding it at size - 3 means that it closes the
  // text.
  EXPECT_EQ(longName->GetString().find("\u2026"), longName->GetString().size() - 3);
  EXPECT_LE(longName->GetContentSize().width * longName->GetScaleX(), 150.0f);
  EXPECT_EQ(header->GetName(1)->GetString(), "Bo");
  EXPECT_EQ(header->GetCount(0)->GetString(), "0/2");
  EXPECT_FALSE(scene_->GetHud().GetPauseButton()->IsVisible());
  EXPECT_FALSE(scene_->GetHud().GetItemButton(ITEM_HINT)->IsVisible());
  // Half of the 90 seconds. The tolerance takes up the extra frame stepped by opening.
  StepSeconds(45);
  EXPECT_NEAR(header->GetGauge()->GetPercentage(), 50.0f, 0.5f);
  // A match refuses the pause.
  scene_->OnClick_Pause();
  EXPECT_TRUE(log_.Contains("PAUSE : MultiMode"));
}

// Whatever count the host sends is shown as it came, inside its plate.
TEST_F(MatchTest, OpponentCountOfAnySizeStaysInsideItsPlate) {
  OpenMatch(kRoomMap, HostProtocol::kRoleLiveOpponent);
  // The lowest 32-bit value has the longest text an int can give, eleven characters before the
  // "/2".
  Receive(HostProtocol::MessageWithInt(HostProtocol::kOpponentBoxes, INT32_MIN));
  Step();
  const tev::Label* count = scene_->GetHud().GetMatchHeader()->GetCount(1);
  EXPECT_EQ(count->GetString(), "-2147483648/2");
  EXPECT_LE(count->GetContentSize().width * count->GetScaleX(), 80.0f);
  EXPECT_EQ(scene_->GetHud().GetMatchHeader()->GetCount(0)->GetScaleX(), 1.0f);  // "0/2" fits
}

TEST_F(MatchTest, BombAndTeleportAreEnabledOnlyWhileOwned) {
  // Only the bomb is emptied, and before the scene is built; the teleport button staying enabled
  // shows that each item is judged by its own count.
  MainManager::GetInstance()->GetUser()->itemList[ITEM_BOMB] = 0;
  OpenMatch(kRoomMap, HostProtocol::kRoleLiveOpponent);
  EXPECT_FALSE(scene_->GetHud().GetItemButton(ITEM_BOMB)->IsEnabled());
  EXPECT_TRUE(scene_->GetHud().GetItemButton(ITEM_TELEPORT)->IsEnabled());
}

TEST_F(MatchTest, RematchStartReplacesTheSceneWithTheNewMatch) {
  OpenMatch(kLineMap, HostProtocol::kRoleLiveOpponent);
  Receive(HostProtocol::kOpponentLeft);
  Step();
  ASSERT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
  // The remainder keeps the stage number between 0 and 127; the stage check below expects the same
  // reduced number.
  NetworkManager::GetInstance()->ReceiveStartMulti("kr|Me|gb|Al", kRoomMap % 128,
                                                   HostProtocol::kRoleLiveOpponent);
  Step(20);
  GameScene* next = RunningGameScene();
  ASSERT_NE(next, nullptr);
  // scene_ serves only as an address here, since the scene it points to has been replaced.
  EXPECT_NE(next, scene_);
  EXPECT_EQ(next->GetMode(), GAME_MODE_MULTI);
  EXPECT_EQ(next->GetStage(), kRoomMap % 128);
  EXPECT_EQ(next->GetMatchPlay().GetOpponentInfo(),
            (std::vector<std::string>{"kr", "Me", "gb", "Al"}));
}

TEST_F(MatchTest, HomeFromTheResultSendsExitAndDropsTheRematchRequest) {
  OpenMatch(kLineMap, HostProtocol::kRoleLiveOpponent);
  Receive(HostProtocol::kGameInterrupted);
  Step();
  // Set after the end, so that the check below shows the home action itself dropping the request,
  // before the scene has even left.
  NetworkManager::GetInstance()->myRematch = true;
  host_.ClearCalls();
  scene_->RunGameAction(GAME_ACTION_HOME);
  EXPECT_EQ(Sent(HostProtocol::kGameExit).size(), 1u);
  EXPECT_FALSE(NetworkManager::GetInstance()->myRematch);
  Step(kLeaveFrames);
  EXPECT_EQ(RunningGameScene(), nullptr);
  // The running scene is a wrapper whose first child is the actual screen. Building a std::string
  // makes the check compare the text of its kind.
  EXPECT_EQ(std::string(
                tev::Director::GetInstance()->GetRunningScene()->GetChildren().front()->GetKind()),
            "MainScene");
}

TEST_F(MatchTest, RetryInAMatchOnlyEndsTheGame) {
  OpenMatch(kLineMap, HostProtocol::kRoleLiveOpponent);
  scene_->RunGameAction(GAME_ACTION_RETRY, {1});
  EXPECT_EQ(scene_->GetGamePhase(), GAME_PHASE_OVER);
  Step(kLeaveFrames);
  // Waiting as long as leaving would take shows that the retry neither left the match nor built a
  // new scene.
  EXPECT_EQ(RunningGameScene(), scene_);
}

}  // namespace
