#include "tools/assetgen/BitmapFonts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Fonts.h"

namespace assetgen {
namespace {

struct FontLook {
  double size;
  Rgb top, bottom, outlineColor;
  double outline;
};

// The drawing size is the size of a label that asks for none: the game's counters (moves,
// target, item counts) and stage numbers use it as it is, so three digits fit their slots
// and four fit a stage button; labels that ask for a size are scaled from it.
const std::map<std::string, FontLook> kLooks = {
    {"fonts/num.fnt", {40, Hex(0xffffff), Hex(0xffe9a8), Hex(0x4a2610), 4}},
    {"fonts/num_stageon.fnt", {40, Hex(0xfff6b0), Hex(0xffbf1f), Hex(0x4a2610), 4}},
    {"fonts/stage_num.fnt", {36, Hex(0xffffff), Hex(0xfff1d0), Hex(0x5c2f14), 3}},
    {"fonts/stage_num_lock.fnt", {36, Hex(0xe2ded8), Hex(0xb9b3ab), Hex(0x4d4a46), 3}},
    {"fonts/stage_num_unlock.fnt", {36, Hex(0xfffbd0), Hex(0xffcf2e), Hex(0x4a2610), 3}},
};

constexpr int kFirst = 32, kLast = 126;  // printable ASCII: digits, signs and letters
constexpr int kPad = 1;
constexpr int kPageWidth = 512;

struct Glyph {
  int id;
  cairo_text_extents_t ink;
  int xAdvance = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

}  // namespace

void WriteBitmapFont(const std::string& root, const std::string& fnt, int scale) {
  const auto look = kLooks.find(fnt);
  if (look == kLooks.end()) throw std::runtime_error("no look for font " + fnt);
  const FontLook& plain = look->second;
  FontLook f = plain;
  f.size *= scale;
  f.outline *= scale;
  const int pageWidth = kPageWidth * scale;

  // Measure every glyph on a scratch surface. Advances and the line box come from the plain
  // size and are multiplied, so text lays out alike at every scale.
  Surface scratch = NewImage(1, 1);
  Context measure = NewContext(scratch);
  UseFont(measure.get(), Script::Digits, f.size);
  Context measurePlain = NewContext(scratch);
  UseFont(measurePlain.get(), Script::Digits, plain.size);
  cairo_font_extents_t metrics, plainMetrics;
  cairo_font_extents(measure.get(), &metrics);
  cairo_font_extents(measurePlain.get(), &plainMetrics);
  const double grow = f.outline + kPad;
  std::vector<Glyph> glyphs;
  for (int id = kFirst; id <= kLast; ++id) {
    const char text[2] = {static_cast<char>(id), 0};
    Glyph g{id, {}};
    cairo_text_extents(measure.get(), text, &g.ink);
    cairo_text_extents_t plainInk;
    cairo_text_extents(measurePlain.get(), text, &plainInk);
    // Outlined glyphs need a little more room than the plain advance.
    g.xAdvance = scale * static_cast<int>(std::lround(plainInk.x_advance + plain.outline * 0.8));
    g.w = id == ' ' ? 1 : static_cast<int>(std::ceil(g.ink.width + 2 * grow));
    g.h = id == ' ' ? 1 : static_cast<int>(std::ceil(g.ink.height + 2 * grow));
    glyphs.push_back(g);
  }
  // Shelf packing in glyph order.
  int x = 0, y = 0, shelf = 0;
  for (Glyph& g : glyphs) {
    if (x + g.w > pageWidth) {
      x = 0;
      y += shelf + 1;
      shelf = 0;
    }
    g.x = x;
    g.y = y;
    x += g.w + 1;
    shelf = std::max(shelf, g.h);
  }
  const int pageHeight = y + shelf;

  Surface page = NewImage(pageWidth, pageHeight);
  Context cr = NewContext(page);
  UseFont(cr.get(), Script::Digits, f.size);
  for (const Glyph& g : glyphs) {
    if (g.id == ' ') continue;
    const char text[2] = {static_cast<char>(g.id), 0};
    const double ox = g.x + grow - g.ink.x_bearing;
    const double oy = g.y + grow - g.ink.y_bearing;
    cairo_move_to(cr.get(), ox, oy);
    cairo_text_path(cr.get(), text);
    SetColor(cr.get(), f.outlineColor);
    cairo_set_line_width(cr.get(), 2 * f.outline);
    cairo_stroke_preserve(cr.get());
    SetVertical(cr.get(), f.top, f.bottom, oy - metrics.ascent * 0.75, oy);
    cairo_fill(cr.get());
  }
  cairo_surface_flush(page.get());

  const std::filesystem::path fntPath = std::filesystem::path(root) / fnt;
  std::filesystem::create_directories(fntPath.parent_path());
  const std::string pageName = fntPath.stem().string() + ".png";
  const std::filesystem::path pagePath = fntPath.parent_path() / pageName;
  if (cairo_surface_write_to_png(page.get(), pagePath.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + pagePath.string());
  }

  // The line box leaves room for the outline above and below.
  const int base = scale * static_cast<int>(std::ceil(plainMetrics.ascent + plain.outline));
  const int lineHeight =
      scale * static_cast<int>(std::ceil(plainMetrics.ascent + plainMetrics.descent +
                                         2 * plain.outline));
  std::ofstream out(fntPath, std::ios::binary);
  out << "info face=\"DejaVu Sans\" size=" << static_cast<int>(f.size)
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
         "spacing=1,1 outline="
      << static_cast<int>(f.outline) << "\n";
  out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageWidth
      << " scaleH=" << pageHeight << " pages=1 packed=0\n";
  out << "page id=0 file=\"" << pageName << "\"\n";
  out << "chars count=" << glyphs.size() << "\n";
  for (const Glyph& g : glyphs) {
    const int xoffset = g.id == ' ' ? 0 : static_cast<int>(std::lround(g.ink.x_bearing - grow));
    const int yoffset =
        g.id == ' ' ? 0 : static_cast<int>(std::lround(base + g.ink.y_bearing - grow));
    out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w
        << " height=" << g.h << " xoffset=" << xoffset << " yoffset=" << yoffset
        << " xadvance=" << g.xAdvance << " page=0 chnl=15\n";
  }
  if (!out) throw std::runtime_error("cannot write " + fntPath.string());
}

}  // namespace assetgen
