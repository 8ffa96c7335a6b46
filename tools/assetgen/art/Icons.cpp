/*
 * Draws the icons as cairo vector shapes, placed by a centre and a radius, with nearly all
 * proportions given as fractions of that radius so that one function serves many sizes. Flat icons
 * collect a path and pass it to Glyph, open lines go through OutlinedStroke, and shaded icons are
 * painted in layers from back to front. A part that is turned or squashed gets its transform only
 * while its path is built. The functions add to the context's current path, so callers should
 * start with an empty one, and they leave colour and line width changed.
 */
#include "tools/assetgen/art/Icons.h"

#include <algorithm>
#include <cmath>

namespace assetgen::icons {
namespace {

using namespace palette;

// Outline width is a tenth of the radius but at least 3, so small icons keep a readable edge: r =
// 44 gives 4.4, while r = 20 gives 3 instead of 2.
double Line(double r) {
  return std::max(3.0, r * 0.1);
}

// Fills the current path white (or `fill`) over the shared outline.
void Glyph(cairo_t* cr, double r, Rgb fill = kWhite) {
  // A stroke lies half inside and half outside the path. The fill that follows covers the inner
  // half, so the stroke is doubled to leave Line(r) visible: at r = 30 it is 6 wide and 3 remain.
  // The preserve call keeps the path for the fill, which then clears it.
  cairo_set_line_width(cr, Line(r) * 2);
  SetColor(cr, kOutline);
  cairo_stroke_preserve(cr);
  SetColor(cr, fill);
  cairo_fill(cr);
}

// A translucent highlight, flattened to 0.6 of its width. The caller paints the body first, since
// this only lightens what is already there.
void Shine(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.6);
  CirclePath(cr, 0, 0, r);
  cairo_restore(cr);
  SetColor(cr, kWhite, 0.6);
  cairo_fill(cr);
}

}  // namespace

// A dark disc set slightly lower than the face acts as the coin's thickness: it reaches 1.03 r
// below the centre and the face 0.88 r, so a rim shows at the bottom. Ring and star use the face's
// centre, 0.02 r above cy, and must move with it.
void Coin(cairo_t* cr, double cx, double cy, double r) {
  CirclePath(cr, cx, cy + r * 0.08, r * 0.95);
  SetColor(cr, kGoldDark);
  FillAndOutline(cr, Line(r));
  CirclePath(cr, cx, cy - r * 0.02, r * 0.9);
  SetRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 1.2, Hex(0xfff3a0), kGold);
  FillAndOutline(cr, Line(r));
  CirclePath(cr, cx, cy - r * 0.02, r * 0.62);
  SetColor(cr, kGoldDark, 0.8);
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
  StarPath(cr, cx, cy - r * 0.02, r * 0.42, r * 0.18);
  SetColor(cr, Hex(0xffe57a));
  FillAndOutline(cr, r * 0.05);
}

void CoinStack(cairo_t* cr, double cx, double cy, double r) {
  // The stack grows from the bottom, from 0.55 r below the centre to 0.11 r above it, so each coin
  // covers part of the one beneath. The upright coin comes last and stands in front.
  for (int i = 0; i < 4; ++i) {
    const double y = cy + r * 0.55 - i * r * 0.22;
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.3, y);
    cairo_scale(cr, 1.0, 0.42);
    CirclePath(cr, 0, 0, r * 0.55);
    cairo_restore(cr);
    // The flattened coin is about 0.23 r high on each side of y, so this gradient just spans it.
    // It is set after the restore and therefore uses unsquashed coordinates.
    SetVertical(cr, kGold, kGoldDark, y - r * 0.25, y + r * 0.25);
    FillAndOutline(cr, Line(r) * 0.8);
  }
  Coin(cr, cx + r * 0.35, cy + r * 0.05, r * 0.55);
}

// The order hides the joints: the cap covers the foot of the fuse, the body covers the lower part
// of the cap, and the spark sits on the fuse's free end. The spark rises well above the body, so
// callers need extra room at the top right.
void Bomb(cairo_t* cr, double cx, double cy, double r) {
  // Fuse and cap.
  cairo_move_to(cr, cx + r * 0.35, cy - r * 0.5);
  cairo_curve_to(cr, cx + r * 0.55, cy - r * 0.85, cx + r * 0.8, cy - r * 0.7, cx + r * 0.72,
                 cy - r * 0.95);
  OutlinedStroke(cr, r * 0.16, r * 0.08, Hex(0xc9a16a));
  cairo_save(cr);
  cairo_translate(cr, cx + r * 0.3, cy - r * 0.45);
  cairo_rotate(cr, M_PI / 4);
  // The cap is built around the origin, so the rotation by 45 degrees turns it about its own
  // middle.
  RoundedRect(cr, -r * 0.2, -r * 0.14, r * 0.4, r * 0.28, r * 0.06);
  cairo_restore(cr);
  SetColor(cr, Hex(0x6d6a75));
  FillAndOutline(cr, Line(r) * 0.8);
  // Body.
  CirclePath(cr, cx - r * 0.05, cy + r * 0.12, r * 0.72);
  SetRadial(cr, cx - r * 0.3, cy - r * 0.15, r * 0.95, Hex(0x6a6f86), Hex(0x1d1f2c));
  FillAndOutline(cr, Line(r));
  Shine(cr, cx - r * 0.3, cy - r * 0.18, r * 0.2);
  // Spark.
  StarPath(cr, cx + r * 0.74, cy - r * 0.96, r * 0.26, r * 0.1, 6);
  SetColor(cr, Hex(0xffe14a));
  FillAndOutline(cr, Line(r) * 0.5);
  StarPath(cr, cx + r * 0.74, cy - r * 0.96, r * 0.12, r * 0.05, 6);
  SetColor(cr, kWhite);
  cairo_fill(cr);
}

void Portal(cairo_t* cr, double cx, double cy, double r) {
  CirclePath(cr, cx, cy, r * 0.92);
  SetRadial(cr, cx, cy, r * 0.92, Hex(0xf3e6ff), kPurple);
  FillAndOutline(cr, Line(r));
  // Three spiral arms.
  for (int arm = 0; arm < 3; ++arm) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, arm * 2 * M_PI / 3);
    cairo_move_to(cr, 0, 0);
    // Each arm is a spiral of 24 short segments whose angle and radius grow together: halfway, at
    // i = 12, it is at 1.3 radians and 0.4 r, and it ends at 2.6 radians and 0.8 r. The three
    // copies are a third of a turn apart.
    for (int i = 0; i <= 24; ++i) {
      const double t = i / 24.0;
      const double a = t * 2.6;
      const double rr = r * 0.8 * t;
      cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_restore(cr);
    SetColor(cr, Hex(0x4b2a8c));
    cairo_set_line_width(cr, r * 0.13);
    cairo_stroke(cr);
  }
  // The white disc covers the point where the three arms meet.
  CirclePath(cr, cx, cy, r * 0.16);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  StarPath(cr, cx + r * 0.55, cy - r * 0.6, r * 0.22, r * 0.07, 4);
  SetColor(cr, kWhite);
  cairo_fill(cr);
}

void Bulb(cairo_t* cr, double cx, double cy, double r) {
  // Rays.
  for (int i = 0; i < 7; ++i) {
    // With y pointing down, angles from M_PI to 2 * M_PI cover the upper half. The seven rays are
    // 30 degrees apart, from straight left over straight up (i = 3) to straight right.
    const double a = M_PI + i * M_PI / 6;
    cairo_move_to(cr, cx + std::cos(a) * r * 0.78, cy - r * 0.18 + std::sin(a) * r * 0.78);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.98, cy - r * 0.18 + std::sin(a) * r * 0.98);
  }
  SetColor(cr, Hex(0xfff2a8));
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  // Glass.
  cairo_new_sub_path(cr);
  // The arc runs clockwise over the top from the lower left (144 degrees) to the lower right (396,
  // the same as 36), leaving the bottom open. The next lines close it as a neck, which ends at
  // 0.45 r; the screw base starts at 0.42 r and is painted later, so it hides the neck's lower
  // edge.
  cairo_arc(cr, cx, cy - r * 0.2, r * 0.55, M_PI * 0.8, M_PI * 2.2);
  cairo_line_to(cr, cx + r * 0.22, cy + r * 0.45);
  cairo_line_to(cr, cx - r * 0.22, cy + r * 0.45);
  cairo_close_path(cr);
  SetRadial(cr, cx - r * 0.15, cy - r * 0.35, r * 0.8, Hex(0xfffbe0), Hex(0xffd23a));
  FillAndOutline(cr, Line(r));
  // Screw base.
  RoundedRect(cr, cx - r * 0.26, cy + r * 0.42, r * 0.52, r * 0.38, r * 0.08);
  SetVertical(cr, Hex(0xd6dbe6), Hex(0x8d94a8), cy + r * 0.42, cy + r * 0.8);
  FillAndOutline(cr, Line(r) * 0.8);
  cairo_move_to(cr, cx - r * 0.22, cy + r * 0.56);
  cairo_line_to(cr, cx + r * 0.22, cy + r * 0.56);
  cairo_move_to(cr, cx - r * 0.22, cy + r * 0.68);
  cairo_line_to(cr, cx + r * 0.22, cy + r * 0.68);
  SetColor(cr, kOutline, 0.7);
  cairo_set_line_width(cr, r * 0.04);
  cairo_stroke(cr);
  Shine(cr, cx - r * 0.2, cy - r * 0.38, r * 0.16);
}

// A lit star gets a warm glow and a pale inner star like a reflection. An unlit one gets flat
// browns and a darker inner star, so it reads as an empty hollow. The outline is the same for
// both, so they can replace each other in place.
void Star(cairo_t* cr, double cx, double cy, double r, bool lit) {
  StarPath(cr, cx, cy + r * 0.04, r, r * 0.48);
  if (lit) {
    SetRadial(cr, cx - r * 0.2, cy - r * 0.3, r * 1.1, Hex(0xffee6e), Hex(0xff9800));
  } else {
    SetVertical(cr, Hex(0xa88a6a), Hex(0x7a5c40), cy - r, cy + r);
  }
  FillAndOutline(cr, Line(r) * 1.1);
  if (lit) {
    StarPath(cr, cx - r * 0.08, cy - r * 0.12, r * 0.42, r * 0.2);
    SetColor(cr, kWhite, 0.3);
    cairo_fill(cr);
  } else {
    StarPath(cr, cx, cy + r * 0.08, r * 0.62, r * 0.3);
    SetColor(cr, {0, 0, 0}, 0.15);
    cairo_fill(cr);
  }
}

void Gear(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  const int teeth = 8;
  // Four points make one tooth: two at 0.9 r for its top and two at 0.68 r for the gap. The 32
  // points are 11.25 degrees apart and shifted by half a step, so the first tooth has its corners
  // at about 5.6 and 16.9 degrees.
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = i * 2 * M_PI / (teeth * 4);
    const double rr = (i % 4 < 2) ? r * 0.9 : r * 0.68;
    cairo_line_to(cr, cx + rr * std::cos(a + M_PI / (teeth * 4)),
                  cy + rr * std::sin(a + M_PI / (teeth * 4)));
  }
  cairo_close_path(cr);
  CirclePath(cr, cx, cy, r * 0.3);
  // Even-odd filling makes the inner circle a hole whichever way it is drawn; under the winding
  // rule a circle running the same way as the teeth would be filled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Glyph(cr, r);
  // The fill rule stays in the context, so it goes back to cairo's default. Otherwise icons with
  // overlapping parts, such as Note, would get holes where the parts cross.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The door is a notch in the lower edge of a single outline, not a second shape, so the background
// shows through it under either fill rule.
void Home(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx, cy - r * 0.8);
  cairo_line_to(cr, cx + r * 0.85, cy - r * 0.02);
  cairo_line_to(cr, cx + r * 0.58, cy - r * 0.02);
  cairo_line_to(cr, cx + r * 0.58, cy + r * 0.72);
  cairo_line_to(cr, cx + r * 0.18, cy + r * 0.72);
  cairo_line_to(cr, cx + r * 0.18, cy + r * 0.3);
  cairo_line_to(cr, cx - r * 0.18, cy + r * 0.3);
  cairo_line_to(cr, cx - r * 0.18, cy + r * 0.72);
  cairo_line_to(cr, cx - r * 0.58, cy + r * 0.72);
  cairo_line_to(cr, cx - r * 0.58, cy - r * 0.02);
  cairo_line_to(cr, cx - r * 0.85, cy - r * 0.02);
  cairo_close_path(cr);
  Glyph(cr, r);
}

namespace {
// A thick circular arrow: an arc from `from` to `to` (radians) with a head at `to`.
void CircularArrow(cairo_t* cr, double cx, double cy, double r, double from, double to) {
  // The band is 0.26 r thick around a middle radius of 0.6 r, so its edges lie at 0.47 r and 0.73
  // r.
  const double w = r * 0.26;
  const double rr = r * 0.6;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, rr + w / 2, from, to);
  // Arrow head at the end.
  const double hx = cx + rr * std::cos(to), hy = cy + rr * std::sin(to);
  const double tx = -std::sin(to), ty = std::cos(to);  // direction of travel
  // The radial direction, pointing outwards. The head's base extends 1.25 w to each side along it,
  // wider than the band's half width of 0.5 w, and the tip lies 1.6 w ahead along the tangent.
  const double nx = std::cos(to), ny = std::sin(to);
  cairo_line_to(cr, hx + nx * w * 1.25, hy + ny * w * 1.25);
  cairo_line_to(cr, hx + tx * w * 1.6, hy + ty * w * 1.6);
  cairo_line_to(cr, hx - nx * w * 1.25, hy - ny * w * 1.25);
  // The inner edge has to run back against the outer one. A plain cairo_arc would keep increasing
  // the angle and go on around the circle instead of returning to `from`.
  cairo_arc_negative(cr, cx, cy, rr - w / 2, to, from);
  cairo_close_path(cr);
  Glyph(cr, r);
}
}  // namespace

void Retry(cairo_t* cr, double cx, double cy, double r) {
  // The arc runs clockwise on screen from the upper right (-63 degrees) to the upper left (243), a
  // sweep of 306 degrees. The arrow head reaches into the gap of 54 degrees left at the top.
  CircularArrow(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
}

void Undo(cairo_t* cr, double cx, double cy, double r) {
  // A hooked arrow turning back to the left.
  const double w = r * 0.28;
  cairo_move_to(cr, cx - r * 0.9, cy - r * 0.25);
  cairo_line_to(cr, cx - r * 0.35, cy - r * 0.8);
  cairo_line_to(cr, cx - r * 0.35, cy - r * 0.25 - w / 2);
  cairo_line_to(cr, cx + r * 0.15, cy - r * 0.25 - w / 2);
  // The bend's centre and middle radius tie the two bars together: 0.15 r - 0.4 r gives the upper
  // bar at -0.25 r and 0.15 r + 0.4 r the lower one at 0.55 r. Changing one of these numbers alone
  // would break the joints.
  cairo_arc(cr, cx + r * 0.15, cy + r * 0.15, r * 0.4 + w / 2, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, cx - r * 0.3, cy + r * 0.55 + w / 2);
  cairo_line_to(cr, cx - r * 0.3, cy + r * 0.55 - w / 2);
  cairo_line_to(cr, cx + r * 0.15, cy + r * 0.55 - w / 2);
  // The way back along the inside of the bend, from bottom to top, with the radius smaller by the
  // band's thickness w.
  cairo_arc_negative(cr, cx + r * 0.15, cy + r * 0.15, r * 0.4 - w / 2, M_PI / 2, -M_PI / 2);
  cairo_line_to(cr, cx - r * 0.35, cy - r * 0.25 + w / 2);
  cairo_line_to(cr, cx - r * 0.35, cy + r * 0.3);
  cairo_close_path(cr);
  Glyph(cr, r);
}

void Play(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx - r * 0.45, cy - r * 0.7);
  cairo_line_to(cr, cx + r * 0.7, cy);
  cairo_line_to(cr, cx - r * 0.45, cy + r * 0.7);
  cairo_close_path(cr);
  Glyph(cr, r);
}

void Skip(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 2; ++i) {
    // The second triangle starts where the first one's tip ends, at cx - 0.13 r. Both triangles
    // and the bar share one path, so Glyph lays down the whole outline before any white and no
    // part's outline cuts into its neighbour.
    const double x = cx - r * 0.75 + i * r * 0.62;
    cairo_move_to(cr, x, cy - r * 0.6);
    cairo_line_to(cr, x + r * 0.62, cy);
    cairo_line_to(cr, x, cy + r * 0.6);
    cairo_close_path(cr);
  }
  RoundedRect(cr, cx + r * 0.55, cy - r * 0.6, r * 0.22, r * 1.2, r * 0.05);
  Glyph(cr, r);
}

// The bars run from 0.18 r to 0.5 r on either side of the centre, leaving a gap of 0.36 r.
void Pause(cairo_t* cr, double cx, double cy, double r) {
  RoundedRect(cr, cx - r * 0.5, cy - r * 0.62, r * 0.32, r * 1.24, r * 0.08);
  RoundedRect(cr, cx + r * 0.18, cy - r * 0.62, r * 0.32, r * 1.24, r * 0.08);
  Glyph(cr, r);
}

// An open line, so it is stroked; Glyph would fill the area between its ends.
void Check(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx - r * 0.62, cy);
  cairo_line_to(cr, cx - r * 0.18, cy + r * 0.45);
  cairo_line_to(cr, cx + r * 0.65, cy - r * 0.45);
  OutlinedStroke(cr, r * 0.5, r * 0.28, kWhite);
}

// The second move starts a new piece of the same path, so both diagonals go through a single
// OutlinedStroke call and join cleanly at the centre.
void Cross(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx - r * 0.5, cy - r * 0.5);
  cairo_line_to(cr, cx + r * 0.5, cy + r * 0.5);
  cairo_move_to(cr, cx + r * 0.5, cy - r * 0.5);
  cairo_line_to(cr, cx - r * 0.5, cy + r * 0.5);
  OutlinedStroke(cr, r * 0.5, r * 0.28, kWhite);
}

void Arrow(cairo_t* cr, double cx, double cy, double r, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Cairo turns clockwise for positive angles because y points down, so the sign is flipped to let
  // callers count counterclockwise. With an angle of M_PI / 2 the tip at (0.8 r, 0) lands at (0,
  // -0.8 r), which is up.
  cairo_rotate(cr, -angle);
  cairo_move_to(cr, r * 0.8, 0);
  cairo_line_to(cr, r * 0.05, -r * 0.72);
  cairo_line_to(cr, r * 0.05, -r * 0.3);
  cairo_line_to(cr, -r * 0.72, -r * 0.3);
  cairo_line_to(cr, -r * 0.72, r * 0.3);
  cairo_line_to(cr, r * 0.05, r * 0.3);
  cairo_line_to(cr, r * 0.05, r * 0.72);
  cairo_close_path(cr);
  cairo_restore(cr);
  Glyph(cr, r);
}

// Heads, stems and beam overlap within one path, so Glyph paints them as one silhouette with no
// outline between them. This relies on the winding fill rule; even-odd would cut the overlaps out.
void Note(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.38, cy + r * 0.5);
  cairo_scale(cr, 1.25, 1.0);
  CirclePath(cr, 0, 0, r * 0.24);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx + r * 0.42, cy + r * 0.32);
  cairo_scale(cr, 1.25, 1.0);
  CirclePath(cr, 0, 0, r * 0.24);
  cairo_restore(cr);
  cairo_move_to(cr, cx - r * 0.18, cy + r * 0.5);
  cairo_line_to(cr, cx - r * 0.18, cy - r * 0.55);
  cairo_line_to(cr, cx + r * 0.62, cy - r * 0.75);
  cairo_line_to(cr, cx + r * 0.62, cy + r * 0.32);
  cairo_line_to(cr, cx + r * 0.48, cy + r * 0.32);
  cairo_line_to(cr, cx + r * 0.48, cy - r * 0.42);
  cairo_line_to(cr, cx - r * 0.04, cy - r * 0.3);
  cairo_line_to(cr, cx - r * 0.04, cy + r * 0.5);
  cairo_close_path(cr);
  Glyph(cr, r);
}

void Speaker(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx - r * 0.75, cy - r * 0.28);
  cairo_line_to(cr, cx - r * 0.38, cy - r * 0.28);
  cairo_line_to(cr, cx + r * 0.1, cy - r * 0.72);
  cairo_line_to(cr, cx + r * 0.1, cy + r * 0.72);
  cairo_line_to(cr, cx - r * 0.38, cy + r * 0.28);
  cairo_line_to(cr, cx - r * 0.75, cy + r * 0.28);
  cairo_close_path(cr);
  Glyph(cr, r);
  for (int i = 0; i < 2; ++i) {
    cairo_new_sub_path(cr);
    // The sound waves share a centre at the mouth of the cone and have radii of 0.4 r and 0.68 r,
    // opening about 51 degrees above and below the axis.
    cairo_arc(cr, cx + r * 0.1, cy, r * (0.4 + 0.28 * i), -M_PI / 3.5, M_PI / 3.5);
    OutlinedStroke(cr, r * 0.22, r * 0.1, kWhite);
  }
}

// Draws only the red bar and leaves what is beneath untouched, so the icon it crosses out has to
// be drawn first.
void Slash(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx - r * 0.75, cy - r * 0.75);
  cairo_line_to(cr, cx + r * 0.75, cy + r * 0.75);
  OutlinedStroke(cr, r * 0.34, r * 0.18, kRed);
}

void Cart(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx - r * 0.95, cy - r * 0.65);
  cairo_line_to(cr, cx - r * 0.7, cy - r * 0.65);
  cairo_line_to(cr, cx - r * 0.45, cy + r * 0.28);
  cairo_line_to(cr, cx + r * 0.62, cy + r * 0.28);
  OutlinedStroke(cr, r * 0.3, r * 0.14, kWhite);
  // The basket is painted after the handle and frame line, so it covers the part of the line that
  // runs behind it. The wheels follow as two circles in one Glyph call.
  cairo_move_to(cr, cx - r * 0.62, cy - r * 0.45);
  cairo_line_to(cr, cx + r * 0.9, cy - r * 0.45);
  cairo_line_to(cr, cx + r * 0.68, cy + r * 0.12);
  cairo_line_to(cr, cx - r * 0.48, cy + r * 0.12);
  cairo_close_path(cr);
  Glyph(cr, r);
  CirclePath(cr, cx - r * 0.3, cy + r * 0.6, r * 0.16);
  CirclePath(cr, cx + r * 0.5, cy + r * 0.6, r * 0.16);
  Glyph(cr, r);
}

void Trophy(cairo_t* cr, double cx, double cy, double r) {
  // Handles.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_sub_path(cr);
    // The handles are full circles from 0.22 r to 0.78 r off the centre. The cup, 0.55 r wide to
    // each side at the rim, is painted over them and leaves only their outer parts visible.
    cairo_arc(cr, cx + side * r * 0.5, cy - r * 0.35, r * 0.28, 0, 2 * M_PI);
    OutlinedStroke(cr, r * 0.22, r * 0.1, kGold);
  }
  cairo_move_to(cr, cx - r * 0.55, cy - r * 0.7);
  cairo_line_to(cr, cx + r * 0.55, cy - r * 0.7);
  cairo_curve_to(cr, cx + r * 0.55, cy, cx + r * 0.2, cy + r * 0.15, cx + r * 0.12, cy + r * 0.2);
  cairo_line_to(cr, cx + r * 0.12, cy + r * 0.45);
  cairo_line_to(cr, cx + r * 0.42, cy + r * 0.62);
  cairo_line_to(cr, cx + r * 0.42, cy + r * 0.8);
  cairo_line_to(cr, cx - r * 0.42, cy + r * 0.8);
  cairo_line_to(cr, cx - r * 0.42, cy + r * 0.62);
  cairo_line_to(cr, cx - r * 0.12, cy + r * 0.45);
  cairo_line_to(cr, cx - r * 0.12, cy + r * 0.2);
  // Mirrors the right side of the cup. It is travelled upwards here, so the two control points
  // appear in reverse order; a change to one curve needs the mirrored change in the other.
  cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.15, cx - r * 0.55, cy, cx - r * 0.55, cy - r * 0.7);
  cairo_close_path(cr);
  SetVertical(cr, Hex(0xfff1a0), kGoldDark, cy - r * 0.7, cy + r * 0.8);
  FillAndOutline(cr, Line(r));
  StarPath(cr, cx, cy - r * 0.3, r * 0.22, r * 0.1);
  SetColor(cr, kWhite);
  cairo_fill(cr);
}

void Podium(cairo_t* cr, double cx, double cy, double r) {
  // Heights and colours go from left to right, so the gold middle step is the tallest and the
  // right one the lowest.
  const double heights[3] = {0.9, 1.3, 0.65};
  const Rgb colors[3] = {Hex(0xd7dde8), kGold, Hex(0xe0a06a)};
  for (int i = 0; i < 3; ++i) {
    const double x = cx - r * 0.9 + i * r * 0.6;
    const double h = r * heights[i];
    // All steps stand on the same base line at cy + 0.75 r, and the top follows from the height:
    // at r = 40 the middle step is 52 high and starts 22 above cy. Three widths of 0.6 r fill the
    // span from -0.9 r to 0.9 r.
    RoundedRect(cr, x, cy + r * 0.75 - h, r * 0.6, h, r * 0.06);
    SetColor(cr, colors[i]);
    FillAndOutline(cr, Line(r));
  }
  StarPath(cr, cx, cy - r * 0.78, r * 0.26, r * 0.12);
  SetColor(cr, kGold);
  FillAndOutline(cr, Line(r) * 0.6);
}

void People(cairo_t* cr, double cx, double cy, double r) {
  for (int side = -1; side <= 1; side += 2) {
    const double x = cx + side * r * 0.42;
    const Rgb c = side < 0 ? kBlue : kRed;
    cairo_new_sub_path(cr);
    // With y pointing down this is the upper half of the circle, and closing the path gives the
    // shoulders a flat base. Offset and radius are both 0.42 r, so the two figures just touch at
    // cx.
    cairo_arc(cr, x, cy + r * 0.75, r * 0.42, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColor(cr, c);
    FillAndOutline(cr, Line(r));
    CirclePath(cr, x, cy - r * 0.05, r * 0.28);
    SetColor(cr, Hex(0xffd9b3));
    FillAndOutline(cr, Line(r));
  }
}

void Door(cairo_t* cr, double cx, double cy, double r, bool in) {
  RoundedRect(cr, cx - r * 0.2, cy - r * 0.8, r * 0.85, r * 1.6, r * 0.08);
  SetColor(cr, kWood);
  FillAndOutline(cr, Line(r));
  CirclePath(cr, cx + r * 0.05, cy, r * 0.08);
  SetColor(cr, kGold);
  cairo_fill(cr);
  // The arrow lies across the door's left edge and is painted last to stay on top. It points
  // right, into the door, when `in` is true and left, away from it, otherwise.
  Arrow(cr, cx - r * 0.35, cy, r * 0.55, in ? 0 : M_PI);
}

void Video(cairo_t* cr, double cx, double cy, double r) {
  RoundedRect(cr, cx - r * 0.9, cy - r * 0.6, r * 1.8, r * 1.2, r * 0.2);
  SetVertical(cr, Hex(0x4b4f63), Hex(0x23252f), cy - r * 0.6, cy + r * 0.6);
  FillAndOutline(cr, Line(r));
  // The film holes in both rows are collected in one path and filled once below. The rows mirror
  // each other, from 0.4 r to 0.52 r above and below the centre.
  for (int i = 0; i < 5; ++i) {
    RoundedRect(cr, cx - r * 0.75 + i * r * 0.33, cy - r * 0.52, r * 0.16, r * 0.12, r * 0.03);
    RoundedRect(cr, cx - r * 0.75 + i * r * 0.33, cy + r * 0.4, r * 0.16, r * 0.12, r * 0.03);
  }
  SetColor(cr, Hex(0xe9e4da));
  cairo_fill(cr);
  cairo_move_to(cr, cx - r * 0.22, cy - r * 0.28);
  cairo_line_to(cr, cx + r * 0.35, cy);
  cairo_line_to(cr, cx - r * 0.22, cy + r * 0.28);
  cairo_close_path(cr);
  SetColor(cr, kRed);
  FillAndOutline(cr, Line(r) * 0.6);
}

void Gift(cairo_t* cr, double cx, double cy, double r) {
  RoundedRect(cr, cx - r * 0.72, cy - r * 0.1, r * 1.44, r * 0.9, r * 0.08);
  SetVertical(cr, Hex(0xff6b6b), Hex(0xc62f3c), cy - r * 0.1, cy + r * 0.8);
  FillAndOutline(cr, Line(r));
  RoundedRect(cr, cx - r * 0.85, cy - r * 0.42, r * 1.7, r * 0.36, r * 0.08);
  SetVertical(cr, Hex(0xff8585), Hex(0xd93a47), cy - r * 0.42, cy - r * 0.06);
  FillAndOutline(cr, Line(r));
  // The ribbon runs from the top of the lid at -0.42 r to the bottom of the box at 0.8 r, hence
  // the height of 1.22 r. It has to follow both of them to lie on top.
  cairo_rectangle(cr, cx - r * 0.14, cy - r * 0.42, r * 0.28, r * 1.22);
  SetColor(cr, kGold);
  FillAndOutline(cr, Line(r) * 0.7);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx, cy - r * 0.45);
    // One bow loop, leaving the knot and coming back to the lid 0.45 r to the side; `side` mirrors
    // it for the other half.
    cairo_curve_to(cr, cx + side * r * 0.2, cy - r * 0.95, cx + side * r * 0.7, cy - r * 0.85,
                   cx + side * r * 0.45, cy - r * 0.45);
    cairo_close_path(cr);
    SetColor(cr, kGold);
    FillAndOutline(cr, Line(r) * 0.7);
  }
}

void Lock(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  // The upper half circle ends at cy - 0.2 r, just below the top of the body at -0.22 r. The body
  // is painted afterwards and hides both ends.
  cairo_arc(cr, cx, cy - r * 0.2, r * 0.38, M_PI, 2 * M_PI);
  OutlinedStroke(cr, r * 0.3, r * 0.14, Hex(0xc9ccd6));
  RoundedRect(cr, cx - r * 0.6, cy - r * 0.22, r * 1.2, r * 0.95, r * 0.16);
  SetVertical(cr, Hex(0xffd45a), kGoldDark, cy - r * 0.22, cy + r * 0.73);
  FillAndOutline(cr, Line(r));
  CirclePath(cr, cx, cy + r * 0.18, r * 0.13);
  SetColor(cr, kOutline);
  cairo_fill(cr);
  // The slot starts inside the round part of the keyhole, so the two join without a gap. The
  // colour still applies, since a fill clears the path but not the source.
  cairo_rectangle(cr, cx - r * 0.05, cy + r * 0.2, r * 0.1, r * 0.28);
  cairo_fill(cr);
}

void Hand(cairo_t* cr, double cx, double cy, double r) {
  // A pointing hand, index finger up.
  cairo_move_to(cr, cx - r * 0.12, cy + r * 0.9);
  cairo_line_to(cr, cx - r * 0.5, cy + r * 0.3);
  cairo_curve_to(cr, cx - r * 0.62, cy + r * 0.1, cx - r * 0.4, cy - r * 0.02, cx - r * 0.28,
                 cy + r * 0.12);
  cairo_line_to(cr, cx - r * 0.2, cy + r * 0.2);
  cairo_line_to(cr, cx - r * 0.2, cy - r * 0.72);
  // Both control points lie at -0.92 r, but a curve only approaches them: the fingertip ends at
  // about -0.87 r, with its middle 0.07 r left of cx. A caller that wants the finger to touch a
  // spot has to allow for this offset.
  cairo_curve_to(cr, cx - r * 0.2, cy - r * 0.92, cx + r * 0.06, cy - r * 0.92, cx + r * 0.06,
                 cy - r * 0.72);
  cairo_line_to(cr, cx + r * 0.06, cy - r * 0.12);
  cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.2, cx + r * 0.6, cy - r * 0.05, cx + r * 0.58,
                 cy + r * 0.3);
  cairo_line_to(cr, cx + r * 0.45, cy + r * 0.9);
  cairo_close_path(cr);
  Glyph(cr, r, Hex(0xffe0c2));
}

// Here r is half the side of the square, so the crate fills the corners of its box and its outline
// goes beyond r.
void Crate(cairo_t* cr, double cx, double cy, double r) {
  RoundedRect(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.16);
  SetVertical(cr, Hex(0xd9913f), Hex(0xa25a22), cy - r, cy + r);
  FillAndOutline(cr, Line(r));
  RoundedRect(cr, cx - r * 0.72, cy - r * 0.72, r * 1.44, r * 1.44, r * 0.08);
  SetColor(cr, Darker(Hex(0xb86c2c), 0.25));
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
  // The brace is a band about 0.18 r wide from the lower left to the upper right. Its corners stay
  // within 0.68 r, inside the inner frame line at 0.72 r.
  cairo_move_to(cr, cx - r * 0.68, cy + r * 0.55);
  cairo_line_to(cr, cx + r * 0.55, cy - r * 0.68);
  cairo_line_to(cr, cx + r * 0.68, cy - r * 0.55);
  cairo_line_to(cr, cx - r * 0.55, cy + r * 0.68);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xe7a557));
  FillAndOutline(cr, r * 0.05);
}

}  // namespace assetgen::icons
