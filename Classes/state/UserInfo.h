// The player's saved record: economy, progress per stage, scores, the daily streak and the ad
// counters. The field names are the keys of the user file.
#pragma once

#include <cstdint>
#include <vector>

struct UserInfo {
  static constexpr int kItemKindCount = 3;  // 0 bomb, 1 teleport, 2 hint
  static constexpr int kScoreCount = 2;     // 0 best score, 1 matches won
  static constexpr int kMaxStars = 3;       // a stage earns 0 (not cleared) to 3 stars

  int saveCount = 0;
  int gold = 100;
  std::vector<int> itemList{2, 2, 1};
  std::vector<int> score{0, 0};
  int everydayEventIndex = 0;
  int stageAccessCount = 0;
  int reviewCount = 0;
  // Seconds since 1970; 64 bits so the daily cycle survives 2038.
  int64_t lastAccessEventTime = 0;
  // Entry i belongs to stage i + 1.
  std::vector<int> moveList;
  std::vector<int> starList;
  int seeGoldAdCount = 0;
  int seeItemAdCount = 0;
};
