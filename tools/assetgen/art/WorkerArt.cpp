// The worker, seen from above and drawn facing the bottom of the frame: the game shows the
// character turned 180 degrees inside a node that is turned to the walking direction, so
// the frame's bottom ends up in front. The helmet's peak, the face and the hands all sit
// at the front, so the facing reads in every rotation.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/art/Art.h"

namespace assetgen {
namespace {

using namespace palette;

constexpr int kSize = 120;
constexpr double kC = kSize / 2.0;

const Rgb kSkin = Hex(0xffd2a6);
const Rgb kOveralls = Hex(0x2f7fe0);
const Rgb kShirt = Hex(0xf25c3b);
const Rgb kHelmet = Hex(0xffd028);
const Rgb kShoe = Hex(0x5a3a24);

// One pose. Forward is +y (down in the frame); values are offsets in pixels.
struct Pose {
  double leftFoot = 0, rightFoot = 0;  // forward offset of each foot
  double leftHand = 0, rightHand = 0;  // forward offset of each hand from the shoulder
  double handSpread = 0;               // hands pulled in toward the middle
  double lean = 0;                     // body shifted forward
  double breathe = 0;                  // torso swell
  double squash = 0;                   // whole body wider and shorter
  double headTurn = 0;                 // degrees, looking around while idle
  bool blink = false;
  bool effort = false;  // squeezed eyes while pushing
};

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  CirclePath(cr, 0, 0, 1);
  cairo_restore(cr);
}

void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb color) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  OutlinedStroke(cr, width + 6, width, color);
}

void DrawWorker(cairo_t* cr, const Pose& p) {
  cairo_translate(cr, kC, kC);
  cairo_scale(cr, 1 + p.squash, 1 - p.squash * 0.6);
  // Soft shadow.
  Ellipse(cr, 0, 6, 40, 34);
  cairo_pattern_t* shadow = cairo_pattern_create_radial(0, 6, 10, 0, 6, 42);
  cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.28);
  cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
  cairo_set_source(cr, shadow);
  cairo_fill(cr);
  cairo_pattern_destroy(shadow);

  // Feet peek out in front of and behind the body as they step.
  for (int side = -1; side <= 1; side += 2) {
    const double f = side < 0 ? p.leftFoot : p.rightFoot;
    Ellipse(cr, side * 13, 8 + f, 9, 13);
    SetVertical(cr, Lighter(kShoe, 0.2), kShoe, f - 6, f + 20);
    FillAndOutline(cr, 3);
  }

  cairo_translate(cr, 0, p.lean);
  // Arms: shoulder to hand, hands in front.
  for (int side = -1; side <= 1; side += 2) {
    const double h = side < 0 ? p.leftHand : p.rightHand;
    const double sx = side * 27, sy = 0;
    const double hx = side * (30 - p.handSpread), hy = 14 + h;
    Limb(cr, sx, sy, hx, hy, 11, kShirt);
    CirclePath(cr, hx, hy + 2, 8);
    SetColor(cr, kSkin);
    FillAndOutline(cr, 3);
  }
  // Torso: shoulders and overalls, with the straps.
  const double swell = 1 + p.breathe;
  Ellipse(cr, 0, -2, 31 * swell, 21 * swell);
  SetVertical(cr, Lighter(kOveralls, 0.25), Darker(kOveralls, 0.15), -24, 20);
  FillAndOutline(cr, 3);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 12, -20);
    cairo_line_to(cr, side * 12, 16);
  }
  SetColor(cr, Darker(kOveralls, 0.35));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Head: face toward the front, helmet over the back half with a peak above the eyes.
  cairo_save(cr);
  cairo_translate(cr, 0, 4);
  cairo_rotate(cr, p.headTurn * M_PI / 180);
  CirclePath(cr, 0, 0, 19);
  SetColor(cr, kSkin);
  FillAndOutline(cr, 3);
  for (int side = -1; side <= 1; side += 2) {
    Ellipse(cr, side * 11, 13, 3.5, 2.2);
    SetColor(cr, Hex(0xff9a8a), 0.7);
    cairo_fill(cr);
    if (p.blink || p.effort) {
      cairo_move_to(cr, side * 7 - 3.2, 10 + (p.effort ? 0.8 : 0));
      cairo_line_to(cr, side * 7 + 3.2, 10 - (p.effort ? 0.8 * side : 0));
      SetColor(cr, kOutline);
      cairo_set_line_width(cr, 2.6);
      cairo_stroke(cr);
    } else {
      Ellipse(cr, side * 7, 10, 2.8, 3.5);
      SetColor(cr, kOutline);
      cairo_fill(cr);
      CirclePath(cr, side * 7 + 0.8, 9, 1);
      SetColor(cr, kWhite);
      cairo_fill(cr);
    }
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 13.5, 4.5, M_PI * 0.15, M_PI * 0.85);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Helmet dome, clipped to the head.
  cairo_save(cr);
  CirclePath(cr, 0, 0, 19);
  cairo_clip(cr);
  CirclePath(cr, 0, -12, 20);
  SetRadial(cr, -6, -16, 26, Lighter(kHelmet, 0.5), Darker(kHelmet, 0.1));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 19, M_PI * 1.05, M_PI * 1.95);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Ridge along the helmet toward the front, then the peak.
  cairo_move_to(cr, 0, -17);
  cairo_line_to(cr, 0, 2);
  SetColor(cr, Darker(kHelmet, 0.3));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_move_to(cr, -18, 3);
  cairo_curve_to(cr, -12, 8.5, 12, 8.5, 18, 3);
  cairo_curve_to(cr, 12, 1, -12, 1, -18, 3);
  cairo_close_path(cr);
  SetColor(cr, Darker(kHelmet, 0.12));
  FillAndOutline(cr, 2.5);
  cairo_restore(cr);
}

std::string Name(const char* base, int i) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%02d.webp", base, i);
  return buffer;
}

void AddSeries(ArtBook& book, const char* base, int count, Pose (*pose)(double phase, int i)) {
  for (int i = 0; i < count; ++i) {
    const Pose p = pose(static_cast<double>(i) / count, i);
    book.Add(Name(base, i), kSize, kSize, [p](cairo_t* cr) { DrawWorker(cr, p); });
  }
}

Pose Idle(double phase, int i) {
  Pose p;
  // Breathes, and looks to one side and the other; blinks once.
  const double c = std::cos(2 * M_PI * phase);
  p.breathe = 0.03 * c;
  p.leftHand = p.rightHand = 1.5 * c;
  p.headTurn = 12 * std::sin(2 * M_PI * phase);
  p.blink = (i == 6);
  return p;
}

Pose Walk(double phase, int) {
  Pose p;
  const double s = std::sin(2 * M_PI * phase);
  p.leftFoot = 12 * s;
  p.rightFoot = -12 * s;
  p.leftHand = -8 * s;  // arms swing against the feet
  p.rightHand = 8 * s;
  p.lean = 1.5 * std::abs(s);
  return p;
}

Pose Work(double phase, int) {
  Pose p;
  const double s = std::sin(2 * M_PI * phase);
  // Both hands out in front on the box, short hard steps, body leaning in.
  p.leftFoot = 9 * s - 4;
  p.rightFoot = -9 * s - 4;
  p.leftHand = p.rightHand = 27 + 2 * std::sin(4 * M_PI * phase);
  p.handSpread = 9;
  p.lean = 5;
  p.effort = true;
  return p;
}

Pose After(double phase, int) {
  Pose p;
  // Hands come back from the box and the body settles with a small bounce.
  const double back = 1 - phase;
  p.leftHand = p.rightHand = 27 * back * back;
  p.handSpread = 9 * back;
  p.lean = 5 * back;
  p.squash = 0.06 * std::sin(M_PI * phase) * (phase < 0.6 ? 1 : 0.4);
  return p;
}

}  // namespace

void AddWorkerArt(ArtBook& book) {
  AddSeries(book, "ingame_ch_idle", 10, Idle);
  AddSeries(book, "ingame_ch_walk", 8, Walk);
  AddSeries(book, "ingame_ch_work", 14, Work);
  AddSeries(book, "ingame_ch_after", 10, After);
}

}  // namespace assetgen
