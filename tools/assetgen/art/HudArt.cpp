// The game scene's heads-up display: top bars, stars, pad, control and item buttons, the
// item panels and the hint playback bar. Sizes follow the layout positions of the scene
// (720 x 1280 design units).
#include <cmath>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Icons.h"

namespace assetgen {
namespace {

using namespace palette;

// The top bar spans y 1052..1280; `Y` turns a scene height into the bar's own pixel row.
constexpr double kBarTop = 1280;
// The two axes run opposite ways, so a higher scene position gives a smaller row: 1280 gives 0,
// 1150 gives 130 and 1052 gives 228, the full height of the bar. Offsets added to the result are
// in image rows, so Y(1170) - 18 lies above Y(1170).
double Y(double sceneY) {
  return kBarTop - sceneY;
}

// The top corners are square and touch the image edge. The bottom arcs have radius 37 around
// centres 40 in from the edges, which puts the lower edge at h - 3 and keeps 3 pixels free below
// it for the outline. Callers add their slots and frames afterwards, on top of the wood.
void TopBarBase(cairo_t* cr, double w, double h) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  cairo_line_to(cr, w, h - 40);
  cairo_arc(cr, w - 40, h - 40, 37, 0, M_PI / 2);
  cairo_line_to(cr, 40, h - 3);
  cairo_arc(cr, 40, h - 40, 37, M_PI / 2, M_PI);
  cairo_close_path(cr);
  SetVertical(cr, Hex(0x8a4b22), Hex(0x5c2f14), 0, h);
  FillAndOutline(cr, 6);
  // Wooden planks with their seams and bolts, under faint diagonal stripes.
  cairo_save(cr);
  // The clip holds the diagonal stripes, which start left of the bar and run down to h, inside the
  // plank area. It has to be gone before the rim is drawn, because the rim at h - 12 lies below
  // the clipped area.
  cairo_rectangle(cr, 0, 0, w, h - 20);
  cairo_clip(cr);
  // With h = 228 the limit is 208, so the seams fall at rows 38, 76, 114, 152 and 190.
  for (double y = 38; y < h - 20; y += 38) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  SetColor(cr, Hex(0x3b1d0b), 0.35);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (double y = 38; y < h - 20; y += 38) {
    // Bolt rows are staggered by half the spacing of 120: the first row (y = 38) starts at x = 84,
    // the second (y = 76) at x = 24. Subtracting 19 puts a bolt in the middle of the plank above
    // its seam.
    for (double x = 24 + (int(y / 38) % 2) * 60; x < w; x += 120) {
      CirclePath(cr, x, y - 19, 3.5);
    }
  }
  SetColor(cr, Hex(0x3b1d0b), 0.4);
  cairo_fill(cr);
  // A stripe moves right by h on its way down, so the first one starts at -h; starting at 0 would
  // leave the lower left corner bare. Each is 24 wide in a step of 48, so half of the surface is
  // tinted.
  for (double x = -h; x < w; x += 48) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 24, 0);
    cairo_line_to(cr, x + 24 + h, h);
    cairo_line_to(cr, x + h, h);
    cairo_close_path(cr);
  }
  SetColor(cr, kWhite, 0.04);
  cairo_fill(cr);
  cairo_restore(cr);
  // A lighter rim along the lower edge.
  cairo_move_to(cr, 40, h - 12);
  cairo_line_to(cr, w - 40, h - 12);
  SetColor(cr, Hex(0xc27a3e), 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// All three slots end at row 218: 130 + 88 for the counters and 138 + 80 for the stars. The star
// slot spans x 298 to 540, so its middle is 419, the place of the second star.
void IngameTop(cairo_t* cr) {
  const double w = 720, h = 228;
  TopBarBase(cr, w, h);
  // Moves and target counters (caption at 1124, number at 1090).
  Slot(cr, 10, Y(1150), 104, 88, 16, Hex(0x3b1d0b));
  Slot(cr, 127, Y(1150), 104, 88, 16, Hex(0x3b1d0b));
  // Three star places around x = 344 + 75 i at 1102.
  Slot(cr, 298, Y(1142), 242, 80, 36, Hex(0x3b1d0b));
}

void MultiTop(cairo_t* cr) {
  const double w = 720, h = 228;
  TopBarBase(cr, w, h);
  // Flag frames at (90, 1200) and (630, 1200), 101 x 69 flags.
  for (double x : {90.0, 630.0}) {
    // The frame is 15 pixels larger than the flag in both directions, which leaves a border of 7.5
    // on every side when the flag is centred on the same point.
    RoundedRect(cr, x - 58, Y(1200) - 42, 116, 84, 10);
    SetColor(cr, Hex(0x3b1d0b));
    FillAndOutline(cr, 4);
  }
  // Time gauge track at (360, 1089) and the two progress counters.
  Slot(cr, 360 - 190, Y(1089) - 20, 380, 40, 20, Hex(0x2a1407));
  Slot(cr, 130 - 44, Y(1088) - 22, 88, 44, 14, Hex(0x3b1d0b));
  Slot(cr, 670 - 44, Y(1088) - 22, 88, 44, 14, Hex(0x3b1d0b));
  // Clock at the middle of the bar.
  CirclePath(cr, 360, Y(1170), 30);
  SetColor(cr, kCream);
  FillAndOutline(cr, 5);
  // Both hands start at the centre of the clock and share one path and one stroke. The long one
  // points straight up, the short one to about four o'clock.
  cairo_move_to(cr, 360, Y(1170));
  cairo_line_to(cr, 360, Y(1170) - 18);
  cairo_move_to(cr, 360, Y(1170));
  cairo_line_to(cr, 373, Y(1170) + 6);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// The gradient is tied to the position in the image, red at the left, yellow at x = 126 and green
// at the right end. At 360 x 26 the gauge leaves 10 pixels at each end of the 380 x 40 track in
// MultiTop and 7 above and below.
void Gauge(cairo_t* cr) {
  RoundedRect(cr, 1, 1, 358, 24, 12);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 360, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.3, 0.2);
  cairo_pattern_add_color_stop_rgb(p, 0.35, 1.0, 0.8, 0.15);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.85, 0.3);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern after cairo_set_source, so this releases
  // only the local one; without it each drawing would leak a pattern.
  cairo_pattern_destroy(p);
  RoundedRect(cr, 8, 4, 344, 7, 4);
  SetColor(cr, kWhite, 0.45);
  cairo_fill(cr);
}

void StagePlate(cairo_t* cr) {
  // A ribbon with folded tails holding the stage number.
  const double w = 220, h = 64;
  // The tails come first so that the body hides their inner ends: the left tail runs from x = 3 to
  // 43 and the body starts at 22. `side` mirrors the shape, and the point at x - side * 14 cuts
  // the notch, at x = 17 on the left.
  for (int side = -1; side <= 1; side += 2) {
    const double x = side < 0 ? 3 : w - 3;
    cairo_move_to(cr, x, 14);
    cairo_line_to(cr, x - side * 40, 14);
    cairo_line_to(cr, x - side * 40, h - 4);
    cairo_line_to(cr, x, h - 4);
    cairo_line_to(cr, x - side * 14, (14 + h - 4) / 2.0);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xa3361f));
    FillAndOutline(cr, 4);
  }
  RoundedRect(cr, 22, 4, w - 44, h - 14, 10);
  SetVertical(cr, Hex(0xff7a4d), Hex(0xd9442a), 4, h - 10);
  FillAndOutline(cr, 5);
  RoundedRect(cr, 32, 9, w - 64, 12, 6);
  SetColor(cr, kWhite, 0.3);
  cairo_fill(cr);
}

// The icon is sized by the shorter side, so a wide button does not stretch it: 212 x 100 with a
// scale of 0.34 gives a radius of 34. It sits 3 pixels above the middle of the box. `icon` is a
// plain function pointer, so a drawing that needs further arguments has to be wrapped, as Left and
// Right do.
void RoundButton(cairo_t* cr, double w, double h, Rgb color,
                 void (*icon)(cairo_t*, double, double, double), double iconScale = 0.3) {
  RaisedBox(cr, 0, 0, w, h, std::min(w, h) * 0.28, color);
  icon(cr, w / 2, (h - 6) / 2, std::min(w, h) * iconScale);
}

// `angle` is in radians and counts counterclockwise, as in icons::Arrow: 0 points right and M_PI /
// 2 points up.
void PadButton(cairo_t* cr, double angle) {
  const double s = 92;
  RaisedBox(cr, 0, 0, s, s, 24, kTeal);
  icons::Arrow(cr, s / 2, (s - 6) / 2, 30, angle);
}

// The tinted disc has radius 36 and the icon 34 around the same centre, so the tint shows around
// the icon and through its gaps.
void ItemButton(cairo_t* cr, void (*icon)(cairo_t*, double, double, double), Rgb ring) {
  const double s = 100;
  RaisedBox(cr, 0, 0, s, s, 26, kCream);
  CirclePath(cr, s / 2, (s - 6) / 2, 36);
  SetColor(cr, ring, 0.25);
  cairo_fill(cr);
  icon(cr, s / 2, (s - 6) / 2, 34);
}

void NumBox(cairo_t* cr) {
  CirclePath(cr, 22, 22, 19);
  SetVertical(cr, Hex(0xff6a5c), Hex(0xc92a22), 3, 41);
  FillAndOutline(cr, 4);
  cairo_save(cr);
  cairo_translate(cr, 22, 13);
  cairo_scale(cr, 1.0, 0.5);
  CirclePath(cr, 0, 0, 10);
  // The path keeps the squashed shape after the restore, because cairo transforms points as they
  // are added. The gloss is an ellipse 20 wide and 10 high, from row 8 to row 18.
  cairo_restore(cr);
  SetColor(cr, kWhite, 0.35);
  cairo_fill(cr);
}

// Only the top corners are rounded; the sides run to the lower image edge, so the panel meets the
// edge without a gap. The seat is measured from the bottom, like scene heights, so h - 78.5 puts
// its centre at row 73.5.
void BottomPanel(cairo_t* cr) {
  const double w = 720, h = 152;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 3, h);
  cairo_line_to(cr, 3, 40);
  cairo_arc(cr, 40, 40, 37, M_PI, 1.5 * M_PI);
  cairo_line_to(cr, w - 40, 3);
  cairo_arc(cr, w - 40, 40, 37, 1.5 * M_PI, 2 * M_PI);
  cairo_line_to(cr, w - 3, h);
  cairo_close_path(cr);
  SetVertical(cr, Hex(0x9a5628), Hex(0x6b3617), 0, h);
  FillAndOutline(cr, 6);
  RoundedRect(cr, 16, 16, w - 32, h - 16, 26);
  SetVertical(cr, kCream, Hex(0xf3d9a4), 16, h);
  cairo_fill_preserve(cr);
  SetColor(cr, Darker(kWood, 0.3));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Round seat for the item icon at (69, 78.5).
  CirclePath(cr, 69, h - 78.5, 58);
  SetColor(cr, Hex(0xe8c98e));
  cairo_fill_preserve(cr);
  SetColor(cr, Darker(kWood, 0.2), 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void ExplainBubble(cairo_t* cr) {
  // One outline around the body and the tail that points down at the item icon.
  const double w = 680, h = 150, tail = 34, r = 24, o = 3;
  const double bottom = h - tail - o;
  // The points run clockwise and cairo joins each arc to the previous point with a straight line,
  // so the order of the calls forms the edges. The body ends at row 113 and the tail reaches row
  // 147 at x = 46, left of both of its roots at 92 and 52.
  cairo_new_sub_path(cr);
  cairo_arc(cr, w - o - r, o + r, r, -M_PI / 2, 0);
  cairo_arc(cr, w - o - r, bottom - r, r, 0, M_PI / 2);
  cairo_line_to(cr, 92, bottom);
  cairo_line_to(cr, 46, h - o);
  cairo_line_to(cr, 52, bottom);
  cairo_arc(cr, o + r, bottom - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, o + r, o + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
  SetColor(cr, kWhite);
  FillAndOutline(cr, 6);
}

void ForbiddenMark(cairo_t* cr) {
  CirclePath(cr, 50, 50, 30);
  SetColor(cr, kRed, 0.35);
  // The path is kept for the ring that follows. The cross goes on last and its lines reach 15 from
  // the centre, well inside the ring of radius 30.
  cairo_fill_preserve(cr);
  SetColor(cr, kRed);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  icons::Cross(cr, 50, 50, 30);
}

void CursorHighlight(cairo_t* cr) {
  RoundedRect(cr, 6, 6, 88, 88, 14);
  SetColor(cr, Hex(0xfff27a), 0.35);
  cairo_fill(cr);
  // One corner bracket is described around the centre and turned by quarter turns. Its corner at
  // -44 lands on 50 - 44 = 6, the edge of the tinted square, so both must change together.
  for (int corner = 0; corner < 4; ++corner) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, corner * M_PI / 2);
    cairo_move_to(cr, -44, -16);
    cairo_line_to(cr, -44, -44);
    cairo_line_to(cr, -16, -44);
    cairo_restore(cr);
    OutlinedStroke(cr, 12, 6, Hex(0xfff27a));
  }
}

void Pointer(cairo_t* cr) {
  // A fat arrow pointing down at the worker.
  cairo_move_to(cr, 30, 72);
  cairo_line_to(cr, 56, 40);
  cairo_line_to(cr, 41, 40);
  cairo_line_to(cr, 41, 5);
  cairo_line_to(cr, 19, 5);
  cairo_line_to(cr, 19, 40);
  cairo_line_to(cr, 4, 40);
  cairo_close_path(cr);
  SetVertical(cr, Hex(0xfff27a), Hex(0xffa51f), 5, 72);
  FillAndOutline(cr, 5);
}

void PlaybackTrack(cairo_t* cr) {
  Slot(cr, 2, 2, 286, 20, 10, Hex(0x6b3617));
  // Nine marks split the 286 wide track into ten steps of 28.6, the first at x = 30.6 and the last
  // at 259.4. The ends get no mark.
  for (int i = 1; i < 10; ++i) {
    const double x = 2 + i * 286.0 / 10;
    cairo_move_to(cr, x, 8);
    cairo_line_to(cr, x, 16);
  }
  SetColor(cr, kWhite, 0.3);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void PlaybackKnob(cairo_t* cr) {
  RaisedBox(cr, 0, 0, 40, 52, 14, kGold, 5);
  // The grip lines at x = 14, 20 and 26 are centred on the knob's width of 40.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 14 + i * 6, 14);
    cairo_line_to(cr, 14 + i * 6, 32);
  }
  SetColor(cr, kOutline, 0.6);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// Fixes the angle of icons::Arrow so that it fits the icon parameter of RoundButton.
void Left(cairo_t* cr, double x, double y, double r) {
  icons::Arrow(cr, x, y, r, M_PI);
}
void Right(cairo_t* cr, double x, double y, double r) {
  icons::Arrow(cr, x, y, r, 0);
}

}  // namespace

// The size given here and the numbers inside the drawing function describe the same image, so a
// change to one needs the same change in the other; IngameTop, for instance, repeats 720 x 228 as
// constants.
void AddHudArt(ArtBook& book) {
  book.Add("ingame_top.webp", 720, 228, IngameTop);
  book.Add("multi/multi_top.webp", 720, 228, MultiTop);
  book.Add("multi/multi_gage.webp", 360, 26, Gauge);
  book.Add("stage.webp", 220, 64, StagePlate);
  // An unlit star, the empty place; the radius of 30 around 33 leaves 3 pixels on each side for
  // the outline.
  book.Add("ingame_star.webp", 66, 66, [](cairo_t* cr) { icons::Star(cr, 33, 33, 30, false); });
  book.Add("ingame_bt_pause.webp", 80, 80,
           [](cairo_t* cr) { RoundButton(cr, 80, 80, kBlue, icons::Pause); });
  book.Add("ingame_bt_right.webp", 92, 92, [](cairo_t* cr) { PadButton(cr, 0); });
  book.Add("ingame_bt_up.webp", 92, 92, [](cairo_t* cr) { PadButton(cr, M_PI / 2); });
  book.Add("ingame_bt_left.webp", 92, 92, [](cairo_t* cr) { PadButton(cr, M_PI); });
  book.Add("ingame_bt_down.webp", 92, 92, [](cairo_t* cr) { PadButton(cr, -M_PI / 2); });
  book.Add("ingame_bt_restart.webp", 100, 100,
           [](cairo_t* cr) { RoundButton(cr, 100, 100, kRed, icons::Retry); });
  // Wide, so the undo button ends where the item row ends (x + 162 in both groups).
  book.Add("ingame_bt_undo.webp", 212, 100,
           [](cairo_t* cr) { RoundButton(cr, 212, 100, kBlue, icons::Undo, 0.34); });
  book.Add("ingame_bt_boom.webp", 100, 100, [](cairo_t* cr) { ItemButton(cr, icons::Bomb, kRed); });
  book.Add("ingame_bt_teleport.webp", 100, 100,
           [](cairo_t* cr) { ItemButton(cr, icons::Portal, kPurple); });
  book.Add("ingame_bt_hint.webp", 100, 100,
           [](cairo_t* cr) { ItemButton(cr, icons::Bulb, kGold); });
  book.Add("ingame_item_numbox.webp", 44, 44, NumBox);
  book.Add("ingame_bottom.webp", 720, 152, BottomPanel);
  // The bomb is set low and left of the middle because its spark sticks out at the top right. With
  // r = 44 the spark stays below about row 8 and ends at x = 96, while the body reaches down to
  // about row 99.
  book.Add("ingame_item_boom.webp", 110, 110, [](cairo_t* cr) { icons::Bomb(cr, 52, 62, 44); });
  book.Add("ingame_item_teleport.webp", 110, 110,
           [](cairo_t* cr) { icons::Portal(cr, 55, 55, 52); });
  book.Add("ingame_item_hint.webp", 110, 110, [](cairo_t* cr) { icons::Bulb(cr, 55, 60, 46); });
  book.Add("ingame_item_explain.webp", 680, 150, ExplainBubble);
  book.Add("ingame_item_x.webp", 100, 100, ForbiddenMark);
  book.Add("ingame_item_use.webp", 100, 100, CursorHighlight);
  book.Add("ingame_item_use2.webp", 60, 76, Pointer);
  book.Add("ingame_item_hint_left.webp", 96, 96,
           [](cairo_t* cr) { RoundButton(cr, 96, 96, kBlue, Left); });
  book.Add("ingame_item_hint_right.webp", 96, 96,
           [](cairo_t* cr) { RoundButton(cr, 96, 96, kBlue, Right); });
  book.Add("ingame_item_hint_playtime.webp", 290, 24, PlaybackTrack);
  book.Add("ingame_item_hint_play.webp", 40, 52, PlaybackKnob);
  book.Add("ingame_item_hint_skip.webp", 128, 96,
           [](cairo_t* cr) { RoundButton(cr, 128, 96, kGreen, icons::Skip, 0.36); });
}

}  // namespace assetgen
