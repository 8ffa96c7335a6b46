// Texts of pieces joined by "|", as the host sends store prices and match texts and catalogues
// list packages and countries; and the case-blind comparison those texts are matched with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces in order. The piece after the last "|" counts too, but an empty text or a
// trailing "|" adds no piece: "A|B|C" and "A|B|C|" both give A, B, C; "A||B" gives A, "", B.
std::vector<std::string> CutAtBars(std::string_view text);

// Same length and the same characters after lower-casing (ASCII letters only).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
