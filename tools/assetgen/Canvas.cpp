/*
 * Builds pictures with cairo out of small steps. RoundedRect, StarPath and CirclePath only lay
 * down a path, the Set functions choose the colour or gradient, and a fill or stroke then uses
 * both. RaisedBox, Slot and Panel chain these steps into finished shapes, painted from back to
 * front. Path, source and line width live in the shared context, so the order of calls matters,
 * and apart from Text the shapes leave their last colour and line width behind.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Fonts.h"

namespace assetgen {

Surface NewImage(int width, int height) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Context NewContext(const Surface& image) {
  Context cr(cairo_create(image.get()));
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GOOD);
  cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
  return cr;
}

// A t of 0 gives a and 1 gives b, with no clamping. Darker by 0.35 thus keeps 65% of each channel.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) {
  return Mix(c, {1, 1, 1}, t);
}
Rgb Darker(Rgb c, double t) {
  return Mix(c, {0, 0, 0}, t);
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void SetVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so ours is released at once.
  cairo_pattern_destroy(p);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
               double outerAlpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so the corner arcs cannot overlap: a 40 x 20 box
  // asked for 15 gets 10.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  cairo_new_sub_path(cr);
  // In cairo y grows downwards, so the arcs run clockwise from the top right corner, and each arc
  // call draws the straight side leading to it.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // The quarter turn back makes the first tip point up. Tips and notches alternate: five points
    // give ten corners, 36 degrees apart.
    double a = rotation - M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

// Set the fill source and the path before the call. The fill keeps the path for the stroke, which
// then uses it up.
void FillAndOutline(cairo_t* cr, double outline) {
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, outline);
  cairo_stroke(cr);
}

// The narrower stroke covers the middle of the wider one, so the border seen on each side is
// (outer - inner) / 2, and outer has to be the larger.
void OutlinedStroke(cairo_t* cr, double outer, double inner, Rgb color) {
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, outer);
  cairo_stroke_preserve(cr);
  SetColor(cr, color);
  cairo_set_line_width(cr, inner);
  cairo_stroke(cr);
}

void RaisedBox(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base,
               double lip) {
  const double o = 3.0;  // half the outline stays inside the box
  // Lip: the darker underside that makes the box look pressed up from the screen.
  RoundedRect(cr, x + o, y + o + lip, w - 2 * o, h - 2 * o - lip, r);
  // The lip is as large as the face but sits lip units lower, so the face painted next covers all
  // but a strip at the bottom.
  SetColor(cr, Darker(base, 0.35));
  FillAndOutline(cr, 2 * o);
  // Face.
  RoundedRect(cr, x + o, y + o, w - 2 * o, h - 2 * o - lip, r);
  SetVertical(cr, Lighter(base, 0.25), base, y, y + h - lip);
  FillAndOutline(cr, 2 * o);
  // Gloss on the upper half.
  const double inset = std::max(4.0, r * 0.35);
  RoundedRect(cr, x + o + inset, y + o + 3, w - 2 * (o + inset), (h - lip) * 0.38,
              std::max(2.0, r - inset));
  // The fade ends just below the gloss: with a face 100 high the gloss ends at 44 and the gradient
  // at 45, so no hard edge is seen.
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y, 0, y + (h - lip) * 0.45);
  cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
}

void Slot(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base) {
  RoundedRect(cr, x, y, w, h, r);
  // Dark above and light below, the reverse of RaisedBox, makes the slot look sunken.
  SetVertical(cr, Darker(base, 0.25), Lighter(base, 0.1), y, y + h);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Inner shadow along the top edge, clipped to the slot so it follows rounded ends.
  cairo_save(cr);
  RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, std::max(1.0, r - 3));
  // A clip can only be made smaller, so the surrounding save and restore are what give later
  // drawing its full area back.
  cairo_clip(cr);
  cairo_rectangle(cr, x, y + 3, w, std::min(10.0, h / 3));
  SetColor(cr, {0, 0, 0}, 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, r);
  SetVertical(cr, Lighter(palette::kWood, 0.15), Darker(palette::kWood, 0.2), y, y + h);
  FillAndOutline(cr, 6);
  const double rim = 14;
  // The inner corner is 10 tighter than the outer one but never below 4: 30 becomes 20.
  RoundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, std::max(4.0, r - rim + 4));
  SetVertical(cr, palette::kCream, Mix(palette::kCream, Hex(0xf3d9a4), 0.8), y, y + h);
  cairo_fill_preserve(cr);
  SetColor(cr, Darker(palette::kWood, 0.3), 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void Text(cairo_t* cr, const std::string& utf8, double cx, double cy, double maxWidth,
          const TextStyle& style) {
  cairo_save(cr);
  double size = style.size;
  UseFont(cr, style.script, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  // The outline takes its width on both sides. With maxWidth 200 and outline 5 there is room for
  // 190, so text 380 wide is drawn at half size. Text that fits is not enlarged.
  const double room = maxWidth - 2 * style.outline;
  if (ext.x_advance > room && ext.x_advance > 0) {
    size *= room / ext.x_advance;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, utf8.c_str(), &ext);
  }
  // Centre on the ink box so every script sits in the middle of its plate.
  const double x = cx - (ext.x_bearing + ext.width / 2);
  const double y = cy - (ext.y_bearing + ext.height / 2);
  // Outline and shadow shrink by the same factor as the letters, so small text is not swamped by
  // them.
  const double scale = size / style.size;

  // Saving the context does not save the path, so one left by the caller has to be dropped here.
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + style.shadow * scale);
  cairo_text_path(cr, utf8.c_str());
  SetColor(cr, style.outlineColor);
  cairo_set_line_width(cr, 2 * style.outline * scale);
  // The stroke alone would leave the letters hollow; the fill makes the shadow solid.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);

  cairo_move_to(cr, x, y);
  cairo_text_path(cr, utf8.c_str());
  cairo_set_line_width(cr, 2 * style.outline * scale);
  SetColor(cr, style.outlineColor);
  // The stroke is centred on the letter's edge. The fill that follows hides its inner half, which
  // is why the line is twice the outline.
  cairo_stroke_preserve(cr);
  SetVertical(cr, style.top, style.bottom, y + ext.y_bearing, y + ext.y_bearing + ext.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
