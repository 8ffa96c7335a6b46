// The match text of the host's game service: pieces joined by "|", the player's flag and
// name, then the opponent's flag and name. The host opens matching with the first two and
// starts a match with all four. It is outside input, shown on screen: a flag is shown only
// when it names a country of the game tables (else "none"), a name only as clean text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HostProtocol.h"

enum MatchPiece : int {
  MATCH_OWN_FLAG = 0,
  MATCH_OWN_NAME = 1,
  MATCH_OPPONENT_FLAG = 2,
  MATCH_OPPONENT_NAME = 3,
};

// What a screen shows of one side.
struct MatchSide {
  std::string flagFrame;  // a sprite frame of the flag sheet
  std::string name;
};

struct MatchText {
  size_t pieceCount = 0;
  MatchSide own;
  MatchSide opponent;
  // Four pieces or more: the opponent is known and the match can start.
  bool HasOpponent() const { return pieceCount > MATCH_OPPONENT_NAME; }
};

// The text cut at its bars, then each side made showable.
MatchText ReadMatchText(std::string_view text);
// The same from pieces already cut; missing pieces read as empty.
MatchText ReadMatchPieces(const std::vector<std::string>& pieces);

// `flag` + ".webp" for a country code of the game tables, "none.webp" for anything else.
std::string MatchFlagFrame(std::string_view flag);
// What the name rule (match/PlayerName.h) lets through of a name from outside: the name
// itself when it is readable, else what can be read of it, else nothing.
std::string CleanMatchName(std::string_view name);

namespace tev {
class Label;
}
// Shows a clean name on a label, shrunk to at most `maxWidth` so a long one keeps clear of
// its neighbours.
void ShowMatchName(tev::Label* label, const std::string& name, float maxWidth);

// The start of a match as its message carries it: byte 1 the map number, then the text.
struct MatchStart {
  int map = 0;
  std::string text;
};
// A match-start message's payload. Nothing for a map number below 1, which no map file has.
std::optional<MatchStart> ReadMatchStart(const HostProtocol::ByteAndText& payload);
