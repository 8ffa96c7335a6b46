// System fonts found through fontconfig, opened once as Cairo font faces.
#pragma once

#include <cairo.h>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The bold face for a script: Noto Sans for Latin words, Noto Sans CJK KR / JP for Korean
// and Japanese words, DejaVu Sans for the digits of the bitmap fonts. Faces live until exit.
cairo_font_face_t* BoldFace(Script script);

// Selects the bold face of `script` at `size` pixels, unhinted: the same glyph outlines on
// every machine, and smooth scaling.
void UseFont(cairo_t* cr, Script script, double size);

}  // namespace assetgen
