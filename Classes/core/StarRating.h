// The star rating of a play against the stage's reference solution.
#pragma once

#include <string_view>

#include "state/MetaInfo.h"

// 1 star, plus one for each threshold i with s * starMoveScaleList[i] + starMoveAddList[i]
// >= m, where m and s are the move counts of `moves` and `solution`. With the game's tables:
// 3 stars up to s moves, 2 up to s + 30, 1 beyond.
int GetStarCount(std::string_view moves, std::string_view solution,
                 const MetaInfo& meta = *MetaInfo::GetInstance());
