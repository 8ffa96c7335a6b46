#include "tools/assetgen/Fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdio>

namespace assetgen {
namespace {

cairo_font_face_t* OpenFace(const char* pattern) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  if (!match) {
    std::fprintf(stderr, "assetgen: no system font for \"%s\"; using Cairo's default\n", pattern);
    return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                      CAIRO_FONT_WEIGHT_BOLD);
  }
  // Cairo keeps a reference to the pattern for the life of the face.
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  return face;
}

}  // namespace

cairo_font_face_t* BoldFace(Script script) {
  // Opened together on first use; a function-local static is initialised once even when
  // several painter threads ask at the same time.
  static const std::array<cairo_font_face_t*, 4> faces = {
      OpenFace("Noto Sans:bold"),
      OpenFace("Noto Sans CJK KR:bold"),
      OpenFace("Noto Sans CJK JP:bold"),
      OpenFace("DejaVu Sans:bold"),
  };
  return faces[static_cast<size_t>(script)];
}

void UseFont(cairo_t* cr, Script script, double size) {
  cairo_set_font_face(cr, BoldFace(script));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace assetgen
