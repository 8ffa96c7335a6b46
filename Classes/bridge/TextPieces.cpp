/*
 * Cuts and compares short texts for the bridge and the consent code, keeping no state.
 */
#include "bridge/TextPieces.h"

#include <algorithm>
#include <cctype>

std::vector<std::string> CutAtBars(std::string_view text) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    const size_t bar = text.find('|');
    pieces.emplace_back(text.substr(0, bar));
    // Without this stop, npos + 1 would wrap to 0 and the loop would never end.
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return pieces;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}
