// Popups: the 9-slice frame, yes / no / close buttons, the "VS" mark of the matching popup,
// and the result and pause pictures that carry no words.
#include <cmath>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Icons.h"

namespace assetgen {
namespace {

using namespace palette;

void Frame(cairo_t* cr) {
  // Stretched as a 9-slice with the default thirds: every corner detail stays within 50 px.
  Panel(cr, 0, 0, 150, 150, 40);
}

void IconButton(cairo_t* cr, double w, double h, Rgb color,
                void (*icon)(cairo_t*, double, double, double), double r) {
  RaisedBox(cr, 0, 0, w, h, std::min(w, h) * 0.3, color);
  icon(cr, w / 2, (h - 6) / 2, r);
}

void CloseButton(cairo_t* cr, double s) {
  CirclePath(cr, s / 2, s / 2 + 2, s / 2 - 6);
  SetColor(cr, Darker(kRed, 0.35));
  FillAndOutline(cr, 5);
  CirclePath(cr, s / 2, s / 2 - 2, s / 2 - 6);
  SetVertical(cr, Lighter(kRed, 0.3), kRed, 0, s);
  FillAndOutline(cr, 5);
  icons::Cross(cr, s / 2, s / 2 - 2, s * 0.32);
}

void Versus(cairo_t* cr) {
  StarPath(cr, 75, 55, 50, 34, 12);
  SetRadial(cr, 75, 55, 56, Hex(0xfff3a0), Hex(0xff8a1f));
  FillAndOutline(cr, 5);
  TextStyle style;
  style.size = 58;
  style.top = kWhite;
  style.bottom = Hex(0xffe06b);
  style.outline = 6;
  Text(cr, "VS", 75, 55, 120, style);
}

// The three control types as a phone with the board above and the controls below.
void ControlType(cairo_t* cr, int type) {
  const double s = 150;
  RaisedBox(cr, 0, 0, s, s, 32, kCream, 8);
  RoundedRect(cr, 37, 12, 76, 118, 14);
  SetColor(cr, Hex(0x3a3f52));
  FillAndOutline(cr, 4);
  cairo_rectangle(cr, 45, 22, 60, 46);
  SetColor(cr, kBackground);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) cairo_rectangle(cr, 51 + i * 17, 30 + (i % 2) * 14, 14, 14);
  SetColor(cr, Hex(0xc4592e));
  cairo_fill(cr);
  if (type == 2) {
    cairo_move_to(cr, 50, 84);
    cairo_line_to(cr, 100, 84);
    SetColor(cr, kTeal);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    icons::Arrow(cr, 100, 84, 9, 0);
    icons::Hand(cr, 78, 104, 24);
    return;
  }
  // The pad (a cross of four keys) on the chosen side, the other buttons opposite.
  const double padX = type == 0 ? 58 : 92, btnX = type == 0 ? 96 : 54;
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    RoundedRect(cr, padX + 11 * std::cos(a) - 6, 100 + 11 * std::sin(a) - 6, 12, 12, 3);
  }
  SetColor(cr, kTeal);
  cairo_fill(cr);
  CirclePath(cr, btnX, 92, 6);
  CirclePath(cr, btnX, 110, 6);
  SetColor(cr, kRed);
  cairo_fill(cr);
}

void SelectMark(cairo_t* cr) {
  const double s = 162;
  RoundedRect(cr, 5, 5, s - 10, s - 10, 38);
  SetColor(cr, Hex(0x2ee59d));
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  SetColor(cr, kWhite, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  CirclePath(cr, s - 30, 30, 22);
  SetColor(cr, kGreen);
  FillAndOutline(cr, 4);
  icons::Check(cr, s - 30, 31, 20);
}

void ResultStarSlot(cairo_t* cr) {
  icons::Star(cr, 65, 65, 60, false);
}

// 660 x 66. On the match result: "+" at (90, 33), the amount from x = 107 on. The gold
// reward popup shows it at 66 % with its amount from x = 459 on (85 design units right of
// the centre); so one slot runs under both, and the left end stays clear of the panel rim.
void RewardPlate(cairo_t* cr) {
  Slot(cr, 66, 5, 584, 56, 28, Hex(0x5c2f14));
}

void Plus(cairo_t* cr) {
  cairo_move_to(cr, 15, 6);
  cairo_line_to(cr, 15, 24);
  cairo_move_to(cr, 6, 15);
  cairo_line_to(cr, 24, 15);
  OutlinedStroke(cr, 10, 5, Hex(0xffe06b));
}

}  // namespace

void AddPopupArt(ArtBook& book) {
  book.Add("popup.webp", 150, 150, Frame);
  // 128 wide: at x 96 and 627 of a 720-wide popup they keep 15 or more inside its rim.
  book.Add("bt_yes.webp", 128, 96,
           [](cairo_t* cr) { IconButton(cr, 128, 96, kGreen, icons::Check, 30); });
  book.Add("bt_no.webp", 128, 96,
           [](cairo_t* cr) { IconButton(cr, 128, 96, kRed, icons::Cross, 30); });
  book.Add("bt_yes2.webp", 230, 96,
           [](cairo_t* cr) { IconButton(cr, 230, 96, kGreen, icons::Check, 32); });
  book.Add("bt_no2.webp", 230, 96,
           [](cairo_t* cr) { IconButton(cr, 230, 96, kRed, icons::Cross, 32); });
  book.Add("bt_close.webp", 84, 84, [](cairo_t* cr) { CloseButton(cr, 84); });
  // The cross-promotion popup opens its close button as a file.
  book.Add("etc/cross_close.webp", 80, 80, [](cairo_t* cr) { CloseButton(cr, 80); });
  book.Add("matching_vs.webp", 150, 110, Versus);

  book.Add("result/result_star.webp", 130, 130, ResultStarSlot);
  book.Add("result/result_gold.webp", 46, 46, [](cairo_t* cr) { icons::Coin(cr, 23, 22, 19); });
  book.Add("result/result_bt_exit.webp", 160, 100,
           [](cairo_t* cr) { IconButton(cr, 160, 100, kRed, icons::Home, 34); });
  book.Add("result/result_bt_retry.webp", 160, 100,
           [](cairo_t* cr) { IconButton(cr, 160, 100, kBlue, icons::Retry, 36); });
  // At 567 its animation swells to 107 %: 226 wide keeps it well inside the panel's rim.
  book.Add("result/result_bt_next.webp", 226, 110,
           [](cairo_t* cr) { IconButton(cr, 226, 110, kGreen, icons::Play, 38); });
  book.Add("result/result_multi_reward.webp", 660, 66, RewardPlate);
  book.Add("result/result_multi_+.webp", 30, 30, Plus);
  for (int type = 0; type < 3; ++type) {
    book.Add("pause/pause_bt_control" + std::to_string(type + 1) + ".webp", 150, 150,
             [type](cairo_t* cr) { ControlType(cr, type); });
  }
  book.Add("pause/pause_select.webp", 162, 162, SelectMark);
}

}  // namespace assetgen
