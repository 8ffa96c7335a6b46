/*
 * Paints one screen into a Cairo image that starts out filled with the background colour. Callers
 * give positions with y up from the bottom edge, and each drawing method turns them into Cairo's
 * y-down space as height_ - y. Calls paint straight onto the image, so their order is the stacking
 * order. Bitmap fonts are loaded on first use and kept for the whole run.
 */
#include "tools/assetgen/preview/Screen.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/render/BitmapFont.h"

namespace assetgen {

void WritePng(const Surface& image, const std::string& path) {
  if (cairo_surface_write_to_png(image.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

namespace {

// A generated bitmap font with its page, drawn the way a label does: centred on its
// position, scaled from the font's own size to the size asked for.
struct NumberFont {
  tev::BitmapFontData data;
  Surface page;
};

// The cache key is the font's name alone, so one run must keep to a single assets folder. A
// std::map never moves its entries, so the returned reference stays valid when more fonts are
// added. The map has no lock: call this from one thread.
const NumberFont& LoadFont(const std::string& assets, const std::string& fnt) {
  static std::map<std::string, NumberFont> fonts;
  auto found = fonts.find(fnt);
  if (found != fonts.end()) return found->second;
  std::ifstream in(assets + "/" + fnt, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto data = tev::ParseBitmapFont(text.str(), &error);
  if (!data) throw std::runtime_error("preview: " + fnt + ": " + error);
  // Page files sit beside the font file: "fonts/num.fnt" gives "fonts/". Without a slash, npos + 1
  // wraps to 0 and the folder is empty.
  const std::string folder = fnt.substr(0, fnt.rfind('/') + 1);
  Surface page(
      cairo_image_surface_create_from_png((assets + "/" + folder + data->pageFiles.at(0)).c_str()));
  return fonts.emplace(fnt, NumberFont{std::move(*data), std::move(page)}).first->second;
}

}  // namespace

// The frames are kept by reference and must outlive the screen. The context is made from image_,
// so image_ has to stay declared before cr_.
Screen::Screen(const FrameImages& frames, const std::string& assets, double width, double height)
    : frames_(frames),
      assets_(assets),
      image_(NewImage(int(width), int(height))),
      cr_(NewContext(image_)),
      width_(width),
      height_(height) {
  cairo_rectangle(cr(), 0, 0, width, height);
  SetColor(cr(), palette::kBackground);
  cairo_fill(cr());
}

void Screen::Put(const std::string& name, double x, double y, double scale, double rotation,
                 double alpha, bool flipX) {
  const auto found = frames_.find(name);
  if (found == frames_.end()) throw std::runtime_error("preview: no frame " + name);
  cairo_surface_t* s = found->second.get();
  const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_save(cr());
  // On a 1280 high screen, y = 1166 lands 114 pixels below the top. Moving first and then turning
  // and scaling keeps the sprite's centre on that point.
  cairo_translate(cr(), x, height_ - y);
  cairo_rotate(cr(), rotation * M_PI / 180);
  cairo_scale(cr(), flipX ? -scale : scale, scale);
  cairo_set_source_surface(cr(), s, -w / 2, -h / 2);
  cairo_paint_with_alpha(cr(), alpha);
  cairo_restore(cr());
}

// Cuts the frame into thirds both ways and draws nine cells: corners keep their size, edges
// stretch one way, the middle both. A 90 pixel wide frame drawn 720 wide has 30 pixel caps and a
// middle stretched from 30 to 660, 22 times. The target must be larger than two thirds of the
// frame each way, or no middle is left.
void Screen::PutSliced(const std::string& name, double x, double y, double width, double height) {
  cairo_surface_t* s = frames_.at(name).get();
  const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const double cw = w / 3, ch = h / 3;
  const double xs[4] = {0, cw, w - cw, w}, ys[4] = {0, ch, h - ch, h};
  const double dx[4] = {0, cw, width - cw, width}, dy[4] = {0, ch, height - ch, height};
  const double left = x - width / 2, top = height_ - y - height / 2;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      cairo_save(cr());
      cairo_rectangle(cr(), left + dx[i], top + dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
      cairo_clip(cr());
      cairo_translate(cr(), left + dx[i], top + dy[j]);
      cairo_scale(cr(), (dx[i + 1] - dx[i]) / (xs[i + 1] - xs[i]),
                  (dy[j + 1] - dy[j]) / (ys[j + 1] - ys[j]));
      // Brings the source cell's corner to the origin; the clip set above hides the other eight
      // cells.
      cairo_set_source_surface(cr(), s, -xs[i], -ys[j]);
      cairo_pattern_set_filter(cairo_get_source(cr()), CAIRO_FILTER_BILINEAR);
      cairo_paint(cr());
      cairo_restore(cr());
    }
  }
}

void Screen::Label(const std::string& text, double x, double y, double size) {
  TextStyle style;
  style.script = Script::Digits;
  style.size = size;
  style.outline = size / 12;
  Text(cr(), text, x, height_ - y, 400, style);
}

void Screen::Number(const std::string& fnt, const std::string& text, double x, double y,
                    double size) {
  const NumberFont& font = LoadFont(assets_, fnt);
  const double scale = size > 0 ? size / font.data.size : 1.0;
  double width = 0;
  // The whole text is measured before drawing, since centring needs its width. Characters without
  // a glyph are skipped here and in the drawing loop alike, so both agree on the width.
  for (char c : text) {
    if (const tev::BitmapGlyph* g = font.data.FindGlyph(static_cast<unsigned char>(c))) {
      width += g->xAdvance;
    }
  }
  double pen = x - width * scale / 2;
  const double top = (height_ - y) - font.data.lineHeight * scale / 2;
  for (char c : text) {
    const tev::BitmapGlyph* g = font.data.FindGlyph(static_cast<unsigned char>(c));
    if (!g) continue;
    cairo_save(cr());
    cairo_translate(cr(), pen + g->xOffset * scale, top + g->yOffset * scale);
    cairo_scale(cr(), scale, scale);
    // The page holds many glyphs, so the clip lets only this one's rectangle through.
    cairo_rectangle(cr(), 0, 0, g->rect.size.width, g->rect.size.height);
    cairo_clip(cr());
    cairo_set_source_surface(cr(), font.page.get(), -g->rect.origin.x, -g->rect.origin.y);
    cairo_paint(cr());
    cairo_restore(cr());
    pen += g->xAdvance * scale;
  }
}

// Covers what has been drawn so far; call it after the background scene and before the popup's own
// sprites.
void Screen::Tint(Rgb color, double alpha) {
  cairo_rectangle(cr(), 0, 0, width_, height_);
  SetColor(cr(), color, alpha);
  cairo_fill(cr());
}

}  // namespace assetgen
