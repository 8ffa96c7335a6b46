// Drawing helpers over Cairo shared by every painter of the asset tool: image surfaces,
// colours, rounded shapes, the game's button and panel look, and text fitted into a box.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace assetgen {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent ARGB image of the given pixel size.
Surface NewImage(int width, int height);
Context NewContext(const Surface& image);

struct Rgb {
  double r, g, b;
};
constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // toward white
Rgb Darker(Rgb c, double t);   // toward black

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// Sets a vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void SetVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);
void SetRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
               double outerAlpha = 1.0);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double rotation = 0.0);
void CirclePath(cairo_t* cr, double cx, double cy, double r);

// Fills the current path with the current source and strokes it with the shared dark
// outline; keeps no path.
void FillAndOutline(cairo_t* cr, double outline);
// Strokes the current path as a line of `color`, `inner` wide, inside the shared outline,
// `outer` wide; keeps no path.
void OutlinedStroke(cairo_t* cr, double outer, double inner, Rgb color);

// The raised, glossy shape every button and plate of the game uses: a darker lip below, a
// vertical gradient face, a soft highlight on the upper half and the shared outline.
void RaisedBox(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base,
               double lip = 6.0);
// A sunken slot for numbers and gauges.
void Slot(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base);
// The cream panel with its wooden rim, used by popups and bars.
void Panel(cairo_t* cr, double x, double y, double w, double h, double r);

enum class Script { Latin, Korean, Japanese, Digits };

// Draws UTF-8 text centred on (cx, cy), shrunk to fit `maxWidth`, with an outline of
// `outline` pixels in `outlineColor` under a vertical gradient fill.
struct TextStyle {
  Script script = Script::Latin;
  double size = 32.0;
  Rgb top = Hex(0xffffff);
  Rgb bottom = Hex(0xfff1c9);
  Rgb outlineColor = Hex(0x4a2610);
  double outline = 5.0;
  double shadow = 2.5;  // drop below the text, in the outline colour
};
void Text(cairo_t* cr, const std::string& utf8, double cx, double cy, double maxWidth,
          const TextStyle& style);

// The shared palette: warm browns for outlines and wood, cream panels, and saturated accents
// that stand out on the orange background of the game (255, 182, 7).
namespace palette {
constexpr Rgb kBackground = Hex(0xffb607);
constexpr Rgb kOutline = Hex(0x4a2610);
constexpr Rgb kWood = Hex(0xa8622c);
constexpr Rgb kCream = Hex(0xfff4d6);
constexpr Rgb kGreen = Hex(0x43b649);
constexpr Rgb kRed = Hex(0xe8483f);
constexpr Rgb kBlue = Hex(0x2e8fe6);
constexpr Rgb kPurple = Hex(0x8b5bd6);
constexpr Rgb kTeal = Hex(0x1fb5a8);
constexpr Rgb kGold = Hex(0xffcf2e);
constexpr Rgb kGoldDark = Hex(0xd98a00);
constexpr Rgb kGrey = Hex(0x9a948c);
constexpr Rgb kWhite = Hex(0xffffff);
}  // namespace palette

}  // namespace assetgen
