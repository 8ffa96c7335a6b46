// The fixed tables and tuning values of the game. Built into the program, filled once on
// construction and read-only afterwards: every field is const. Plain data with no engine
// include, so the puzzle core and the tools can read the star thresholds too.
#pragma once

#include <string>
#include <vector>

#include "state/TemplateSingleton.h"

// A gold pack sold through the store: grantList = gold, then counts of item kinds 0 to 2;
// label = the buy button's text until the store reports its own price text.
struct InappInfo {
  std::vector<int> grantList;
  std::string label;
};

// An item bundle sold for gold: countList = counts of item kinds 0 to 2.
struct ShopItemInfo {
  std::vector<int> countList;
  int price = 0;
};

struct MetaSize {
  float width = 0.0f;
  float height = 0.0f;
};

class MetaInfo : public TemplateSingleton<MetaInfo> {
 public:
  MetaInfo();

  const std::vector<InappInfo> inappList;
  const std::vector<ShopItemInfo> shopItemList;
  const std::vector<std::string> languageCodeList;
  const int stageCount;
  const float sceneChangeDelay;
  const std::vector<std::vector<int>> everydayEventList;
  const float multiMatchWaitTime;
  const float multiStartDelay;
  const int multiWinGold;
  const float multiPlayTime;
  const float multiFakeSwitchTime;
  const std::vector<std::string> multiFakeNameList;
  const int multiFakeNameNumberMax;
  const std::vector<std::string> multiFakeNationList;
  const std::vector<std::string> countryCodeList;
  const int multiMapMin;
  const int multiMapMax;
  const float dragFollowSpeed;
  const float dragSnapDistance;
  const float dragSwipeDistance;
  const int extraMoves;
  const std::vector<float> starMoveScaleList;
  const std::vector<int> starMoveAddList;
  const float moveTime;
  const float undoDelay;
  const float teleportDelayOut;
  const float teleportDelayIn;
  const float resultDelay;
  const float tileSize;
  const MetaSize boardSize;
};
