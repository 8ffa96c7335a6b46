// The board: checkerboard floor, the 32 wall frames, the goal mark and the two boxes.
// Cells are 100 x 100. Wall frames fill their whole cell on every side that has a wall
// neighbour, so runs of walls join without seams; free sides get an edge and free corners
// are rounded. Patterns repeat every 50 pixels, so they continue from cell to cell.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Icons.h"

namespace assetgen {
namespace {

using namespace palette;

constexpr int kCell = 100;
constexpr int kRight = 1, kBelow = 2, kLeft = 4, kAbove = 8;

void Floor(cairo_t* cr, Rgb base) {
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  SetVertical(cr, Lighter(base, 0.12), base, 0, kCell);
  cairo_fill(cr);
  // Bevel: light on the upper and left edges, shade on the lower and right ones.
  cairo_rectangle(cr, 0, 0, kCell, 3);
  cairo_rectangle(cr, 0, 0, 3, kCell);
  SetColor(cr, kWhite, 0.35);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kCell - 3, kCell, 3);
  cairo_rectangle(cr, kCell - 3, 0, 3, kCell);
  SetColor(cr, Darker(base, 0.5), 0.22);
  cairo_fill(cr);
  // A few worn specks so large floors do not look flat.
  const double specks[][3] = {{24, 30, 2.5}, {71, 62, 2}, {40, 78, 1.6}, {82, 20, 1.8}};
  for (const auto& s : specks) {
    CirclePath(cr, s[0], s[1], s[2]);
    SetColor(cr, Darker(base, 0.4), 0.18);
    cairo_fill(cr);
  }
}

// The cell outline with rounded corners where both sides of a corner are free.
void WallShape(cairo_t* cr, int mask, double radius) {
  const bool r = mask & kRight, b = mask & kBelow, l = mask & kLeft, a = mask & kAbove;
  const double tl = (!a && !l) ? radius : 0, tr = (!a && !r) ? radius : 0;
  const double br = (!b && !r) ? radius : 0, bl = (!b && !l) ? radius : 0;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, tl, 0);
  cairo_line_to(cr, kCell - tr, 0);
  if (tr > 0) cairo_arc(cr, kCell - tr, tr, tr, -M_PI / 2, 0);
  cairo_line_to(cr, kCell, kCell - br);
  if (br > 0) cairo_arc(cr, kCell - br, kCell - br, br, 0, M_PI / 2);
  cairo_line_to(cr, bl, kCell);
  if (bl > 0) cairo_arc(cr, bl, kCell - bl, bl, M_PI / 2, M_PI);
  cairo_line_to(cr, 0, tl);
  if (tl > 0) cairo_arc(cr, tl, tl, tl, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// The free sides of a wall cell as open segments, rounded corners included.
void FreeEdges(cairo_t* cr, int mask, double radius) {
  const bool r = mask & kRight, b = mask & kBelow, l = mask & kLeft, a = mask & kAbove;
  const double tl = (!a && !l) ? radius : 0, tr = (!a && !r) ? radius : 0;
  const double br = (!b && !r) ? radius : 0, bl = (!b && !l) ? radius : 0;
  cairo_new_path(cr);
  if (!a) {
    cairo_move_to(cr, tl, 0);
    cairo_line_to(cr, kCell - tr, 0);
    if (tr > 0) cairo_arc(cr, kCell - tr, tr, tr, -M_PI / 2, 0);
  }
  if (!r) {
    cairo_move_to(cr, kCell, tr);
    cairo_line_to(cr, kCell, kCell - br);
    if (br > 0) cairo_arc(cr, kCell - br, kCell - br, br, 0, M_PI / 2);
  }
  if (!b) {
    cairo_move_to(cr, kCell - br, kCell);
    cairo_line_to(cr, bl, kCell);
    if (bl > 0) cairo_arc(cr, bl, kCell - bl, bl, M_PI / 2, M_PI);
  }
  if (!l) {
    cairo_move_to(cr, 0, kCell - bl);
    cairo_line_to(cr, 0, tl);
    if (tl > 0) cairo_arc(cr, tl, tl, tl, M_PI, 1.5 * M_PI);
  }
}

struct WallLook {
  Rgb face;
  Rgb mortar;
  int rows;       // courses per cell
  int perRow;     // blocks per course
  bool stagger;   // brick bond: every other course shifted by half a block
  double corner;  // rounding of free corners
};

void Wall(cairo_t* cr, int mask, const WallLook& look) {
  WallShape(cr, mask, look.corner);
  cairo_clip(cr);
  // Mortar, then the blocks of each course.
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  SetColor(cr, look.mortar);
  cairo_fill(cr);
  const double rowH = static_cast<double>(kCell) / look.rows;
  const double blockW = static_cast<double>(kCell) / look.perRow;
  for (int row = 0; row < look.rows; ++row) {
    const double y = row * rowH;
    const double shift = (look.stagger && row % 2) ? blockW / 2 : 0;
    for (int k = -1; k <= look.perRow; ++k) {
      const double x = k * blockW + shift;
      // Per-block tint from its position in the cell, the same in every cell.
      const double tint = 0.06 * std::sin(row * 2.1 + k * 1.7 + look.rows);
      const Rgb c = tint > 0 ? Lighter(look.face, tint) : Darker(look.face, -tint);
      RoundedRect(cr, x + 2, y + 2, blockW - 4, rowH - 4, 3);
      SetVertical(cr, Lighter(c, 0.12), Darker(c, 0.08), y, y + rowH);
      cairo_fill(cr);
      // Top highlight of each block.
      cairo_rectangle(cr, x + 4, y + 3, blockW - 8, 2);
      SetColor(cr, kWhite, 0.18);
      cairo_fill(cr);
    }
  }
  // Free sides: a lit top, a shaded front face below, darker flanks.
  if (!(mask & kAbove)) {
    cairo_rectangle(cr, 0, 0, kCell, 9);
    SetVertical(cr, Lighter(look.face, 0.45), Lighter(look.face, 0.15), 0, 9);
    cairo_fill(cr);
  }
  if (!(mask & kBelow)) {
    cairo_rectangle(cr, 0, kCell - 16, kCell, 16);
    SetVertical(cr, Darker(look.face, 0.35), Darker(look.face, 0.55), kCell - 16, kCell);
    cairo_fill(cr);
  }
  if (!(mask & kLeft)) {
    cairo_rectangle(cr, 0, 0, 6, kCell);
    SetColor(cr, {0, 0, 0}, 0.16);
    cairo_fill(cr);
  }
  if (!(mask & kRight)) {
    cairo_rectangle(cr, kCell - 6, 0, 6, kCell);
    SetColor(cr, {0, 0, 0}, 0.22);
    cairo_fill(cr);
  }
  // The outline only along free sides, so it never cuts a run of walls.
  FreeEdges(cr, mask, look.corner);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 12);  // half of it falls inside the clip
  cairo_stroke(cr);
  cairo_reset_clip(cr);
}

const WallLook kInner = {Hex(0xc4592e), Hex(0x6e2c14), 4, 2, true, 16};
const WallLook kOuter = {Hex(0x7c6a5c), Hex(0x3b2d25), 2, 2, false, 22};

void Goal(cairo_t* cr) {
  const double c = kCell / 2.0;
  const Rgb glow = Hex(0x2ee59d);
  CirclePath(cr, c, c, 40);
  SetRadial(cr, c, c, 40, glow, glow, 0.0);
  cairo_fill(cr);
  // Corner brackets reach the cell corners, so they show around a box standing here.
  for (int corner = 0; corner < 4; ++corner) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, corner * M_PI / 2);
    cairo_move_to(cr, -44, -26);
    cairo_line_to(cr, -44, -44);
    cairo_line_to(cr, -26, -44);
    cairo_restore(cr);
    SetColor(cr, Darker(glow, 0.55));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    SetColor(cr, glow);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  for (int ring = 0; ring < 2; ++ring) {
    CirclePath(cr, c, c, ring == 0 ? 28 : 14);
    SetColor(cr, Darker(glow, 0.55));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    SetColor(cr, ring == 0 ? glow : kWhite);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  CirclePath(cr, c, c, 5);
  SetColor(cr, glow);
  cairo_fill(cr);
}

void Box(cairo_t* cr, bool onGoal) {
  const double s = 86, m = 3;
  if (onGoal) {
    // Glowing green crate with a star: it reads as done from across the board.
    CirclePath(cr, s / 2, s / 2, s / 2);
    SetRadial(cr, s / 2, s / 2, s / 2, Hex(0xb8ffd9), Hex(0x2ee59d), 0.0);
    cairo_fill(cr);
  }
  const Rgb face = onGoal ? Hex(0x3fc46c) : Hex(0xd08a3c);
  const Rgb dark = onGoal ? Hex(0x1f7d45) : Hex(0x8a4c1d);
  RoundedRect(cr, m, m + 6, s - 2 * m, s - 2 * m - 6, 12);
  SetColor(cr, dark);
  FillAndOutline(cr, 5);
  RoundedRect(cr, m, m, s - 2 * m, s - 2 * m - 6, 12);
  SetVertical(cr, Lighter(face, 0.2), face, m, s - m);
  FillAndOutline(cr, 5);
  // Frame and diagonal plank.
  RoundedRect(cr, 15, 14, s - 30, s - 36, 5);
  SetColor(cr, Darker(face, 0.25));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  if (onGoal) {
    icons::Star(cr, s / 2, s / 2 - 4, 21, true);
  } else {
    cairo_move_to(cr, 18, s - 26);
    cairo_line_to(cr, s - 26, 17);
    cairo_line_to(cr, s - 18, 25);
    cairo_line_to(cr, 26, s - 18);
    cairo_close_path(cr);
    SetColor(cr, Lighter(face, 0.15));
    FillAndOutline(cr, 3);
  }
  // Nails at the corners.
  const double nails[][2] = {{12, 11}, {s - 12, 11}, {12, s - 17}, {s - 12, s - 17}};
  for (const auto& n : nails) {
    CirclePath(cr, n[0], n[1], 2.6);
    SetColor(cr, kOutline, 0.8);
    cairo_fill(cr);
  }
}

std::string Name(const char* format, int n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

}  // namespace

void AddBoardArt(ArtBook& book) {
  book.Add("tile/tile00.webp", kCell, kCell, [](cairo_t* cr) { Floor(cr, Hex(0xf7e2b5)); });
  book.Add("tile/tile01.webp", kCell, kCell, [](cairo_t* cr) { Floor(cr, Hex(0xeccf98)); });
  for (int mask = 0; mask < 16; ++mask) {
    book.Add(Name("tile/in/land%02d.webp", mask), kCell, kCell,
             [mask](cairo_t* cr) { Wall(cr, mask, kInner); });
    book.Add(Name("tile/out/land%02d.webp", mask), kCell, kCell,
             [mask](cairo_t* cr) { Wall(cr, mask, kOuter); });
  }
  book.Add("ingame_goal.webp", kCell, kCell, Goal);
  book.Add("ingame_box_normal.webp", 86, 86, [](cairo_t* cr) { Box(cr, false); });
  book.Add("ingame_box_goal.webp", 86, 86, [](cairo_t* cr) { Box(cr, true); });
}

}  // namespace assetgen
