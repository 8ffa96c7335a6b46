// Texts of pieces joined by "|", as the host sends store prices and match texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces in order. The piece after the last "|" counts too, but an empty text or a
// trailing "|" adds no piece: "A|B|C" and "A|B|C|" both give A, B, C; "A||B" gives A, "", B.
std::vector<std::string> CutAtBars(std::string_view text);
