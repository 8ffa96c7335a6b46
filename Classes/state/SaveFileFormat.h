// The JSON texts of the saved files: the user record, the device settings and the ghost
// samples of a match. Each file's members are listed once, in one table that the writer and the
// reader walk; writers are compact with the members in the table's order. The user record is
// read whole or not at all (null with the reason), so a damaged file never turns into a
// half-filled record; the device settings are read member by member.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/HardwareInfo.h"
#include "state/UserInfo.h"

std::string UserInfoToJson(const UserInfo& info);
std::unique_ptr<UserInfo> UserInfoFromJson(std::string_view text, std::string* error);
// The most bytes the user-file text of `info` can reach as the game plays on: every number as
// long as it can be written, and every per-stage list with an entry for each of `stageCount`
// stages. Play only ever changes numbers and fills those entries.
size_t HeaviestUserInfoJsonSize(const UserInfo& info, size_t stageCount);

struct HardwareFileRead {
  HardwareInfo info;
  bool agreeKrPresent = false;      // "agree_kr" was there and readable
  std::vector<std::string> damage;  // why members that could not be read keep their defaults
};
std::string HardwareInfoToJson(const HardwareInfo& info);
// Empty (with the reason) for a text that is not a JSON object. Otherwise every member that is
// absent or of the wrong type keeps its default and the others are read.
std::optional<HardwareFileRead> HardwareInfoFromJson(std::string_view text, std::string* error);

std::string GhostListToJson(const std::vector<int>& samples);
// An object without "ghostList" is an empty list.
std::optional<std::vector<int>> GhostListFromJson(std::string_view text, std::string* error);
