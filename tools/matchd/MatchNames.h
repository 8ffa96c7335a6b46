// What a player's flag and name may be before the other side shows them: both end up inside
// the "|"-joined match text and on screen, so a flag must be a country code of the game
// tables and a name short, printable UTF-8 without the piece separator.
#pragma once

#include <random>
#include <string>

namespace tev::match {

constexpr const char* kNoFlag = "none";
constexpr size_t kNameMaxCharacters = 24;

// The flag when it is a country code of the game tables, "none" otherwise.
std::string CheckFlag(const std::string& flag);

// True for valid UTF-8 of 1 to 24 characters with no "|" and no control character.
bool IsShowableName(const std::string& name);

// A made-up name like the game's substitute players: a first name and a number.
std::string MakeUpName(std::mt19937& random);

// The name when it is showable, a made-up one otherwise.
std::string CheckName(const std::string& name, std::mt19937& random);

}  // namespace tev::match
