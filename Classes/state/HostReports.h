// What the player state tells the host application: its name, version and install id, the
// saved game to keep, and the game service's records. The bridge implements it and the app
// hands it to MainManager at start; the state does not see the bridge.
#pragma once

#include <string>

// Achievements of the game service; the value sent with each is 0 unless noted.
enum achievementType {
  achievementClear5 = 0,
  achievementClear50 = 1,
  achievementClear500 = 2,
  achievementClearCount = 3,  // value: stages cleared in a row from stage 1
  achievementWin10 = 4,
  achievementWin100 = 5,
  achievementWin500 = 6,
  achievementWinCount = 7,  // value: matches won
  achievementScore200 = 8,
  achievementScore500 = 9,
};

enum leaderboardType {
  leaderboardClear = 0,
  leaderboardWin = 1,
  leaderboardScore = 2,
};

class HostReports {
 public:
  virtual void SendUUID(const std::string& uuid) = 0;
  virtual void SendAppName() = 0;
  virtual void SendAppVersion() = 0;
  // The player's file, offered as the game service's saved game.
  virtual void SendGooglePlaySave() = 0;
  virtual void SendLeaderboardRecode(leaderboardType type, int value) = 0;
  virtual void SendAchievementRecode(achievementType type, int value) = 0;

 protected:
  HostReports() = default;
  ~HostReports() = default;
};
