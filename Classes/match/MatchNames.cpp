/*
 * Checks flags and names against the game tables and the name rule, and swaps a failing one for
 * kNoFlag or a random made-up name.
 */
#include "match/MatchNames.h"

#include <algorithm>

#include "match/PlayerName.h"
#include "state/MetaInfo.h"

namespace tev::match {

std::string CheckFlag(const std::string& flag) {
  const std::vector<std::string>& codes = MetaInfo::GetInstance()->countryCodeList;
  return std::find(codes.begin(), codes.end(), flag) != codes.end() ? flag : kNoFlag;
}

std::string MakeUpName(std::mt19937& random) {
  const MetaInfo* meta = MetaInfo::GetInstance();
  const std::vector<std::string>& names = meta->multiFakeNameList;
  // Both bounds are inclusive, hence the - 1; the name list must hold at least one entry, or the
  // bound wraps around.
  std::uniform_int_distribution<size_t> pick(0, names.size() - 1);
  std::uniform_int_distribution<int> number(0, meta->multiFakeNameNumberMax);
  const std::string& first = names[pick(random)];
  return first + std::to_string(number(random));
}

std::string CheckName(const std::string& name, std::mt19937& random) {
  return names::IsReadableName(name) ? name : MakeUpName(random);
}

}  // namespace tev::match
