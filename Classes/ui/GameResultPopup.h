// The result of a game, shown by the game scene when it ends: for a cleared stage the stars
// light one by one over a thin panel, rise while the panel opens, and the stage, moves and
// best fade in with the buttons. It decides whether an interstitial ad is due. Its four
// callbacks are the game scene's: retry, the next stage, exit, and the replay view (which
// only hides the popup until the scene shows it again).
//
// Results of a cleared stage (mode 0): {last stage 0/1, stage, stars 0..3, new best 0/1,
// moves, best}; of a match (mode 2): {outcome 0 lost / 1 won / 2 drawn, gold}, with the texts
// own flag, own name, opponent flag, opponent name. Missing entries read as 0. A mode without
// a layout of its own shows the frame and the exit button.
//
// In a match retry asks for a rematch and the popup stays; the button is enabled only while
// neither the player has asked already nor the opponent is gone. The bridge's `j` and `u`
// (the opponent came back or left) refresh it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/GameModes.h"
#include "ui/PopupLayer.h"

class MyButton;
namespace tev {
class Label;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
}  // namespace tev

class GameResultPopup : public PopupLayer {
 public:
  static constexpr int kStarCount = 3;

  enum MatchResultIndex : int {
    RESULT_OUTCOME = 0,
    RESULT_GOLD = 1,
  };

  enum StageResult : int {
    RESULT_LAST_STAGE = 0,
    RESULT_STAGE = 1,
    RESULT_STARS = 2,
    RESULT_NEW_BEST = 3,
    RESULT_MOVES = 4,
    RESULT_BEST = 5,
  };

  static GameResultPopup* CreateLayer(GameMode mode, const std::vector<int>& results,
                                      const std::vector<std::string>& texts, Callback retry,
                                      Callback next, Callback cancel, Callback log);

  const char* GetKind() const override { return "GameResultPopup"; }

  void OnRefresh() override;
  void OnAnimation();
  // The interstitial rule: none up to stage 10, then every third stage to 100, every even
  // stage to 300, and every stage after that.
  static bool IsAdDue(int stage);
  void ShowAd(int stage);
  void ShowAd();

  void OnClick_Retry(tev::Ref* sender);
  void OnClick_Next(tev::Ref* sender);
  void OnClick_Cancel(tev::Ref* sender);
  void OnClick_Log(tev::Ref* sender);

  // The replay view hides the popup without removing it; the scene shows it again.
  void HidePopup();
  void ShowPopup();

 private:
  GameResultPopup();
  static GameResultPopup* create();
  void OnSetNodes() override;
  void OnBackKey() override { OnClick_Cancel(nullptr); }
  void OnReceiveMessage(const HostProtocol::HostMessage& message) override;

  void SetStarNodes();
  void SetInfoNodes();
  MyButton* SetNextButton();
  void RefreshStage();
  // The match layout (GameResultPopupMatch).
  void SetMatchNodes();
  void RefreshMatch();
  void AskForRematch();
  void AnimateStage();
  void AnimatePanel();
  int Result(int index) const;
  // Taps wait until the numbers and buttons have faded in.
  bool IsEntering() const;

  GameMode mode = GAME_MODE_NORMAL;
  std::vector<int> results;
  std::vector<std::string> texts;
  Callback retryCallback;
  Callback nextCallback;
  Callback cancelCallback;
  Callback logCallback;

  tev::Scale9Sprite* frame = nullptr;
  tev::Sprite* title = nullptr;
  tev::Node* starRow = nullptr;
  std::array<tev::Sprite*, kStarCount> stars{};
  std::array<tev::SkeletonAnimation*, kStarCount> starEffects{};
  tev::Node* infoGroup = nullptr;
  tev::Sprite* stageGroup = nullptr;
  tev::Sprite* movesGroup = nullptr;
  tev::Sprite* bestGroup = nullptr;
  tev::Label* stageLabel = nullptr;
  tev::Label* movesLabel = nullptr;
  tev::Label* bestLabel = nullptr;
  tev::Node* matchGroup = nullptr;
  tev::Sprite* leftOutcome = nullptr;
  tev::Sprite* rightOutcome = nullptr;
  tev::Sprite* drawOutcome = nullptr;
  std::array<tev::Sprite*, 2> flags{};
  std::array<tev::Label*, 2> names{};
  tev::Sprite* rewardPlate = nullptr;
  tev::Label* rewardLabel = nullptr;
  MyButton* exitButton = nullptr;
  MyButton* retryButton = nullptr;
  MyButton* nextButton = nullptr;
  tev::SkeletonAnimation* nextEffect = nullptr;  // the animation the next button shows
  MyButton* viewButton = nullptr;
};
