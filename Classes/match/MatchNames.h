// What a player's flag and name may be before the other side shows them: both end up inside
// the "|"-joined match text and on screen, so a flag must be a country code of the game
// tables and a name must pass the game's name rule (match/PlayerName.h).
#pragma once

#include <random>
#include <string>

namespace tev::match {

constexpr const char* kNoFlag = "none";
// The flag when it is a country code of the game tables, "none" otherwise.
std::string CheckFlag(const std::string& flag);

// A made-up name like the game's substitute players: a first name and a number.
std::string MakeUpName(std::mt19937& random);

// The name when it is readable, a made-up one otherwise.
std::string CheckName(const std::string& name, std::mt19937& random);

}  // namespace tev::match
