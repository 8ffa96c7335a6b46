// Range tables of the Unicode properties the name rule reads (Unicode 14), kept as sorted,
// disjoint inclusive ranges and searched by halving.
#pragma once

#include <cstddef>

namespace tev::names {

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Text that shows as nothing or moves other text: Cc, Cf, Zl, Zp, Default_Ignorable_Code_Point,
// White_Space (U+0020 too), the Hangul fillers and the braille blank.
bool IsHidden(char32_t c);
// Combining marks (Mn, Mc, Me), which sit on the character before them.
bool IsMark(char32_t c);

}  // namespace tev::names
