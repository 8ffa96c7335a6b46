// Bitmap fonts in the ".fnt" text format with one PNG page, drawn from a system font with
// an outline and a gradient fill.
#pragma once

#include <string>

namespace assetgen {

// Writes `<root>/<fnt>` (one of RequiredFonts()) and its page image beside it.
// At `scale` 2 everything is drawn and measured twice as large (the engine divides back).
void WriteBitmapFont(const std::string& root, const std::string& fnt, int scale = 1);

}  // namespace assetgen
