/*
 * Turns the bar-separated match text from the host into flag frames and names fit to show, and
 * fits a name to its label. Both readers end in ReadMatchPieces, which passes flags through the
 * country lookup and names through the name rule. A missing piece reads as empty, so a two-piece
 * text still fills both sides.
 */
#include "bridge/MatchText.h"

#include <algorithm>

#include "bridge/HostProtocol.h"
#include "bridge/TextPieces.h"
#include "engine/nodes/Label.h"
#include "engine/render/TextLayout.h"
#include "match/PlayerName.h"
#include "state/MetaInfo.h"

namespace {

constexpr std::string_view kNoFlag = "none";

std::string_view PieceOf(const std::vector<std::string>& pieces, MatchPiece piece) {
  const size_t index = static_cast<size_t>(piece);
  return index < pieces.size() ? std::string_view(pieces[index]) : std::string_view();
}

}  // namespace

MatchText ReadMatchText(std::string_view text) {
  return ReadMatchPieces(CutAtBars(text));
}

MatchText ReadMatchPieces(const std::vector<std::string>& pieces) {
  MatchText match;
  // Counts the pieces as cut, empty ones too, since HasOpponent() goes by this number.
  match.pieceCount = pieces.size();
  match.own = {MatchFlagFrame(PieceOf(pieces, MATCH_OWN_FLAG)),
               CleanMatchName(PieceOf(pieces, MATCH_OWN_NAME))};
  match.opponent = {MatchFlagFrame(PieceOf(pieces, MATCH_OPPONENT_FLAG)),
                    CleanMatchName(PieceOf(pieces, MATCH_OPPONENT_NAME))};
  return match;
}

std::string MatchFlagFrame(std::string_view flag) {
  const std::vector<std::string>& codes = MetaInfo::GetInstance()->countryCodeList;
  // Binary search needs countryCodeList in ascending order; otherwise known codes could show as
  // "none".
  const bool known = std::binary_search(codes.begin(), codes.end(), flag) || flag == kNoFlag;
  return std::string(known ? flag : kNoFlag) + ".webp";
}

std::string CleanMatchName(std::string_view name) {
  return tev::names::ReadableName(name);
}

std::optional<MatchStart> ReadMatchStart(const HostProtocol::ByteAndText& payload) {
  const int map = payload.byte;
  if (map < HostProtocol::kLowestMatchMap) return std::nullopt;
  return MatchStart{map, payload.text};
}

// Shrinks to a still readable size; what is wider still loses characters at its end.
void ShowMatchName(tev::Label* label, const std::string& name, float maxWidth) {
  constexpr float kSmallest = 0.7f;
  // Cutting whole code points never splits a UTF-8 sequence.
  std::u32string text = tev::DecodeUtf8(name);
  label->SetString(name);
  // With maxWidth 140, characters go until the label, ellipsis included, measures about 200 or
  // less.
  while (label->GetContentSize().width * kSmallest > maxWidth && !text.empty()) {
    text.pop_back();
    label->SetString(tev::EncodeUtf8(text) + "\u2026");
  }
  label->FitToWidth(maxWidth);
}
