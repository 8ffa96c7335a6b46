// The JSON texts of the saved files: the user record, the device settings and the ghost
// samples of a match. Writers are compact with the members in the file's fixed order. Readers
// check every type and answer null (with the reason) for a text that is not a whole record, so
// a damaged file never turns into a half-filled one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/HardwareInfo.h"
#include "state/UserInfo.h"

std::string UserInfoToJson(const UserInfo& info);
std::unique_ptr<UserInfo> UserInfoFromJson(std::string_view text, std::string* error);

std::string HardwareInfoToJson(const HardwareInfo& info);
// Members that are absent keep their defaults; `agreeKrPresent` tells whether "agree_kr" was.
std::unique_ptr<HardwareInfo> HardwareInfoFromJson(std::string_view text, bool* agreeKrPresent,
                                                   std::string* error);

std::string GhostListToJson(const std::vector<int>& samples);
// An object without "ghostList" is an empty list.
std::optional<std::vector<int>> GhostListFromJson(std::string_view text, std::string* error);
