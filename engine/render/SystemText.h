// A text drawn with the installed fonts into an image: white glyphs on transparent pixels (a
// label tints them), one design unit per pixel.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Types.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace tev {

struct SystemTextStyle {
  std::string fontName;  // a family name; empty for the default sans-serif
  float fontSize = 24;
  Size dimensions;  // 0 width: no wrapping; 0 height: as tall as the lines
  TextHAlignment hAlignment = TextHAlignment::Left;
  TextVAlignment vAlignment = TextVAlignment::Top;
};

struct SystemTextImage {
  std::shared_ptr<Texture> texture;  // null for an empty text
  Size size;                         // the label's content size
  int missingGlyphs = 0;             // characters no installed font has
};

SystemTextImage RenderSystemText(std::string_view utf8, const SystemTextStyle& style);

}  // namespace tev
