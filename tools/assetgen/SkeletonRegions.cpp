// The pictures of the skeleton's atlas page: stars, glows, rings, smoke, debris, the
// teleport swirl, light rays, the gift, the "new best" badge and the next button.
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/SkeletonParts.h"
#include "tools/assetgen/art/Icons.h"

namespace assetgen {
namespace {

using namespace palette;

// The last stop has alpha 0 at radius s / 2. Cairo extends a gradient's end stop outwards, so the
// corners beyond that circle stay transparent although cairo_paint covers the whole surface.
void Glow(cairo_t* cr, double s, Rgb color) {
  cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, color.r, color.g, color.b, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context took its own reference in cairo_set_source, so this only gives up the local one.
  cairo_pattern_destroy(p);
}

void Sparkle(cairo_t* cr, double s) {
  // At 28 pixels the radii are 14 and 2.8, which makes four thin points; the white disc of radius
  // 3.5 then covers the narrow middle.
  StarPath(cr, s / 2, s / 2, s / 2, s / 10, 4);
  SetColor(cr, Hex(0xfffbe0));
  cairo_fill(cr);
  CirclePath(cr, s / 2, s / 2, s / 8);
  SetColor(cr, kWhite);
  cairo_fill(cr);
}

void Ring(cairo_t* cr, double s, Rgb color) {
  // The stroke reaches 4 to each side of its path. At 128 the radius is 56, so the band ends at 60
  // and keeps 4 pixels clear of the edge.
  CirclePath(cr, s / 2, s / 2, s / 2 - 8);
  SetColor(cr, color, 0.9);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // cairo_stroke consumed the path, so it is built again for the thin highlight along the middle
  // of the band.
  CirclePath(cr, s / 2, s / 2, s / 2 - 8);
  SetColor(cr, kWhite, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void Burst(cairo_t* cr, double s) {
  StarPath(cr, s / 2, s / 2, s / 2, s / 5, 12);
  // The gradient ends at the same radius as the star's points, so the tips fade out instead of
  // ending in a hard edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.85, 0.3, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.5, 0.1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Fireball(cairo_t* cr, double s) {
  // Lobe centres lie 0.2 s from the middle with radius 0.24 s, so they reach 0.44 s: 39.6 of the
  // 45 available at 90 pixels. They share one path with the centre disc, so one gradient runs
  // across the whole cloud.
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * M_PI / 7;
    CirclePath(cr, s / 2 + std::cos(a) * s * 0.2, s / 2 + std::sin(a) * s * 0.2, s * 0.24);
  }
  CirclePath(cr, s / 2, s / 2, s * 0.28);
  SetRadial(cr, s / 2, s / 2, s / 2, Hex(0xfff2a0), Hex(0xff5a1f));
  cairo_fill(cr);
}

void Smoke(cairo_t* cr, double s) {
  // Only the first element names std::pair; the element type of the list is deduced from it. The
  // three puffs together span 0.09 to 0.86 of the width.
  for (const auto& c : {std::pair{0.35, 0.55}, {0.6, 0.5}, {0.48, 0.35}}) {
    CirclePath(cr, s * c.first, s * c.second, s * 0.26);
  }
  SetRadial(cr, s * 0.45, s * 0.4, s * 0.6, Hex(0xd9d2ca), Hex(0x8c8178));
  cairo_fill(cr);
}

void Debris(cairo_t* cr, double s) {
  RoundedRect(cr, 2, s * 0.2, s - 4, s * 0.6, 2);
  SetColor(cr, Hex(0xc4592e));
  FillAndOutline(cr, 2);
}

void Swirl(cairo_t* cr, double s) {
  // This shift stays in force after the function returns, so whoever draws next on the same
  // context starts from the centre.
  cairo_translate(cr, s / 2, s / 2);
  for (int arm = 0; arm < 4; ++arm) {
    // The rotation is needed only while points are added. Cairo keeps the path outside the saved
    // state, so the arm survives cairo_restore and can still be stroked.
    cairo_save(cr);
    cairo_rotate(cr, arm * M_PI / 2);
    cairo_move_to(cr, 0, 0);
    for (int i = 0; i <= 30; ++i) {
      const double t = i / 30.0;
      // Radius and angle both grow with t, giving a spiral of about half a turn (3.2 radians). At
      // 128 it ends 58.9 from the centre; half the line width adds 3.8, which still fits within
      // 64.
      cairo_line_to(cr, s * 0.46 * t * std::cos(t * 3.2), s * 0.46 * t * std::sin(t * 3.2));
    }
    cairo_restore(cr);
    SetColor(cr, arm % 2 ? Hex(0xd9b8ff) : kPurple, 0.9);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
  }
  CirclePath(cr, 0, 0, s * 0.1);
  SetColor(cr, kWhite);
  cairo_fill(cr);
}

void Dot(cairo_t* cr, double s, Rgb color) {
  CirclePath(cr, s / 2, s / 2, s / 2);
  SetRadial(cr, s / 2, s / 2, s / 2, kWhite, color, 0.0);
  cairo_fill(cr);
}

void Rays(cairo_t* cr, double s) {
  cairo_translate(cr, s / 2, s / 2);
  // Rays start every pi / 8 and are pi / 16 wide, so ray and gap are equal, 11.25 degrees each.
  for (int i = 0; i < 16; ++i) {
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, s / 2, i * M_PI / 8, i * M_PI / 8 + M_PI / 16);
    cairo_close_path(cr);
  }
  // The centre is (0, 0) because the pattern follows the translation above. Up to s * 0.1, which
  // is 28 at 280 pixels, the light keeps its full 0.9 alpha before fading.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, s * 0.1, 0, 0, s / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.7, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.5, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void NewBadge(cairo_t* cr) {
  const double w = 120, h = 64;
  StarPath(cr, w / 2, h / 2, 34, 26, 14);
  SetColor(cr, kGold);
  FillAndOutline(cr, 3);
  RoundedRect(cr, 6, 12, w - 12, h - 20, 20);
  SetVertical(cr, Hex(0xff6a5c), Hex(0xd32f2f), 12, h - 8);
  FillAndOutline(cr, 4);
  TextStyle style;
  style.size = 30;
  style.outline = 4;
  style.top = kWhite;
  style.bottom = Hex(0xffe9a8);
  // The pill spans y 12 to 56, so its middle is 34, which is h / 2 + 2.
  Text(cr, "NEW!", w / 2, h / 2 + 2, w - 24, style);
}

}  // namespace

// The "next" painter keeps a plain pointer to the Art found in the book, so that Art must stay
// alive and in place until the region is drawn.
std::vector<SkeletonRegion> SkeletonRegions(const ArtBook& book) {
  const Art* next = book.Find("result/result_bt_next.webp");
  if (!next) throw std::runtime_error("the skeleton needs result/result_bt_next.webp");
  // Sizes appear both in the entry and in its painter, so change them together; NewBadge holds its
  // 120 x 64 as constants of its own.
  return {
      {"star", 64, 64, [](cairo_t* cr) { icons::Star(cr, 32, 32, 29, true); }},
      {"star_big", 124, 124, [](cairo_t* cr) { icons::Star(cr, 62, 62, 57, true); }},
      {"glow", 128, 128, [](cairo_t* cr) { Glow(cr, 128, Hex(0xffd23a)); }},
      {"glow_purple", 128, 128, [](cairo_t* cr) { Glow(cr, 128, Hex(0xb07cff)); }},
      {"sparkle", 28, 28, [](cairo_t* cr) { Sparkle(cr, 28); }},
      {"ring", 128, 128, [](cairo_t* cr) { Ring(cr, 128, Hex(0xffd23a)); }},
      {"ring_purple", 128, 128, [](cairo_t* cr) { Ring(cr, 128, kPurple); }},
      {"burst", 110, 110, [](cairo_t* cr) { Burst(cr, 110); }},
      {"fire", 90, 90, [](cairo_t* cr) { Fireball(cr, 90); }},
      {"smoke", 64, 64, [](cairo_t* cr) { Smoke(cr, 64); }},
      {"debris", 22, 22, [](cairo_t* cr) { Debris(cr, 22); }},
      {"swirl", 128, 128, [](cairo_t* cr) { Swirl(cr, 128); }},
      {"dot", 16, 16, [](cairo_t* cr) { Dot(cr, 16, Hex(0xd9b8ff)); }},
      {"rays", 280, 280, [](cairo_t* cr) { Rays(cr, 280); }},
      {"gift", 170, 170, [](cairo_t* cr) { icons::Gift(cr, 85, 92, 76); }},
      {"coin", 56, 56, [](cairo_t* cr) { icons::Coin(cr, 28, 28, 25); }},
      {"badge_new", 120, 64, NewBadge},
      {"next", next->width, next->height, [next](cairo_t* cr) { next->draw(cr, Lang::English); }},
  };
}

}  // namespace assetgen
