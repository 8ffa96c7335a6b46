#include "bridge/TextPieces.h"

std::vector<std::string> CutAtBars(std::string_view text) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    const size_t bar = text.find('|');
    pieces.emplace_back(text.substr(0, bar));
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return pieces;
}
