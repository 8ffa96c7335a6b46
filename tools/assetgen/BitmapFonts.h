// Bitmap fonts in the ".fnt" text format with one PNG page, drawn from a system font with
// an outline and a gradient fill.
#pragma once

#include <string>

namespace assetgen {

// Writes `<root>/<fnt>` (one of RequiredFonts()) and its page image beside it.
void WriteBitmapFont(const std::string& root, const std::string& fnt);

}  // namespace assetgen
