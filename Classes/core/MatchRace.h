// The rules of a timed match as a plain model beside the Board: the clock, the player's
// count sampled once a second, the once-a-second report, the substitute opponent (a stored
// ghost, then random moves that cannot finish before the switch time), and the ends by time,
// by the opponent finishing and by a host message. The game scene feeds it frame times and
// the player's count, and does what a Step asks: report, redraw, end the game.
#pragma once

#include <functional>
#include <optional>
#include <vector>

// The result of a game as the scene's end action takes it.
enum MatchResult : int {
  MATCH_LOST = 0,
  MATCH_WON = 1,
  MATCH_DRAWN = 2,
};

struct MatchTimes {
  float playTime = 90.0f;        // length of the race
  float fakeSwitchTime = 80.0f;  // from here on the random substitute may finish
};

class MatchRace {
 public:
  // A uniform integer from low to high, both included.
  using RandomInt = std::function<int(int low, int high)>;

  // What one frame asks of the scene.
  struct Step {
    bool report = false;         // send the player's count
    bool opponentMoved = false;  // the substitute took its step: redraw
    // The game ends with this result. When the time ran out the final position stays on the
    // board; `reportAgain` (the opponent finished) asks for one more report after the end.
    std::optional<MatchResult> end;
    bool timeUp = false;
    bool reportAgain = false;
  };

  // What the end of the game stores and shows.
  struct Finish {
    int gold = 0;
    bool sendFinalCount = false;
    std::optional<std::vector<int>> ghost;  // the samples to store as the map's ghost
  };

  // `ghost` is the map's stored progress, one count a second; empty when none was stored.
  MatchRace(MatchTimes times, int boxCount, int opponentStart, std::vector<int> ghost,
            RandomInt random);

  // One frame of `dt` seconds with the player's count now. `opponentLive` false lets the
  // substitute play.
  Step Advance(float dt, int boxesOnGoal, bool opponentLive);

  // The opponent's own report. Taken as it comes: a count at or above the box count makes
  // the player lose on the next frame.
  void SetOpponentBoxesOnGoal(int count);
  // The host ended the match: no ghost is stored and no final count is sent.
  void EndByMessage() { endedByMessage = true; }
  // The end of the game with `result`: the win's gold, and the ghost unless a message ended it
  // (a win before time stores the box count as its last sample, so a replay finishes too).
  Finish End(MatchResult result, int winGold);

  float GetElapsed() const { return elapsed; }
  // Of the whole race, 100 at the start and 0 (or below) at the end.
  float GetTimeLeftPercent() const;
  int GetBoxCount() const { return boxCount; }
  int GetOpponentBoxesOnGoal() const { return opponentBoxesOnGoal; }
  const std::vector<int>& GetProgressSamples() const { return progressSamples; }
  // What is left of the ghost to replay.
  size_t GetGhostLeft() const { return ghost.size() - ghostNext; }
  bool IsEndedByMessage() const { return endedByMessage; }

 private:
  void StepSubstitute();

  MatchTimes times;
  int boxCount = 0;
  int opponentBoxesOnGoal = 0;
  std::vector<int> ghost;
  size_t ghostNext = 0;
  RandomInt random;
  float elapsed = 0.0f;
  int nextReportSecond = 1;
  std::vector<int> progressSamples;
  bool endedByMessage = false;
};
