// The one rule for a player's name shown to another player: in a match's popups and result
// and in the match service's log. Such a name comes from outside (a peer, the host's game
// service), so it is shown only when a player can read it and it cannot disturb the layout
// around it:
// - valid UTF-8 of 1 to kNameMaxCharacters characters, no "|" (the match text's separator);
// - no control, format or separator character, nothing default-ignorable or blank (the
//   zero-width ones, direction overrides, fillers) except single spaces between words;
// - no more than kNameMaxMarks combining marks on one character, and none without one.
// Plain C++, linked by the game, its desktop host and the match service alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tev::names {

constexpr size_t kNameMaxCharacters = 24;
constexpr int kNameMaxMarks = 4;

bool IsReadableName(std::string_view name);

// What of `name` the rule lets through: bad bytes and refused characters dropped, spaces
// merged and trimmed, marks past the limit dropped, cut after kNameMaxCharacters characters.
// Empty when nothing readable is left; a readable name comes back as it was.
std::string ReadableName(std::string_view name);

}  // namespace tev::names
