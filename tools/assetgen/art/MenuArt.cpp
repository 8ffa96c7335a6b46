// The main scene: option and shop buttons, the gold counter, the stage buttons of the
// stage list, the option side panel and the shop.
#include <cmath>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Icons.h"

namespace assetgen {
namespace {

using namespace palette;

void GoldCounter(cairo_t* cr) {
  // Label anchored middle-right at (160, 26): the slot ends just after it.
  Slot(cr, 26, 8, 150, 38, 19, Hex(0x5c2f14));
  icons::Coin(cr, 27, 26, 23);
}

// Stage buttons are 117 x 128; the number label sits at (58.5, 42) from the bottom left.
constexpr double kStageW = 117, kStageH = 128;

void StageBase(cairo_t* cr, Rgb face) {
  RaisedBox(cr, 0, 0, kStageW, kStageH, 26, face, 8);
  // Number window at the lower part of the face.
  Slot(cr, 14, kStageH - 42 - 26, kStageW - 28, 40, 14, Darker(face, 0.45));
}

void StageStars(cairo_t* cr, Rgb face, int stars) {
  StageBase(cr, face);
  const double xs[3] = {28, 58.5, 89};
  const double ys[3] = {37, 28, 37};
  for (int i = 0; i < 3; ++i) icons::Star(cr, xs[i], ys[i], i == 1 ? 19 : 17, i < stars);
}

void StageUnlock(cairo_t* cr) {
  // The next stage to play: bright, with a play mark where the stars would be.
  StageBase(cr, Hex(0x3fc46c));
  CirclePath(cr, 58.5, 32, 22);
  SetColor(cr, kWhite, 0.25);
  cairo_fill(cr);
  icons::Play(cr, 61, 32, 18);
}

void StageLock(cairo_t* cr) {
  StageBase(cr, Hex(0xa59c93));
  icons::Lock(cr, 58.5, 32, 22);
}

void SidePanel(cairo_t* cr) {
  // Drawn rounded on the right: the game shows it flipped, flush with the screen's right.
  const double w = 494, h = 1128;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 3);
  cairo_line_to(cr, w - 50, 3);
  cairo_arc(cr, w - 50, 53, 50, -M_PI / 2, 0);
  cairo_line_to(cr, w - 3, h - 53);
  cairo_arc(cr, w - 50, h - 53, 50, 0, M_PI / 2);
  cairo_line_to(cr, 0, h - 3);
  cairo_close_path(cr);
  SetVertical(cr, Hex(0x9a5628), Hex(0x6b3617), 0, h);
  FillAndOutline(cr, 6);
  RoundedRect(cr, -30, 20, w - 20 + 30 - 20, h - 40, 36);
  SetVertical(cr, kCream, Hex(0xf0d49c), 0, h);
  cairo_fill(cr);
  // Decorations sit symmetric about x = 247, where the switches and the version label are
  // centred, so they stay under them when the game flips the panel.
  const double mid = 247;
  Slot(cr, mid - 175, h - 930 - 85, 350, 170, 30, Hex(0xe2c48c));
  Slot(cr, mid - 130, h - 30 - 24, 260, 48, 24, Hex(0x9a5628));
  // A strip of warehouse tape across the top, behind the option button.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 40, w - 30, 44);
  cairo_clip_preserve(cr);
  SetColor(cr, kGold);
  cairo_fill(cr);
  for (double x = -44; x < w; x += 44) {
    cairo_move_to(cr, x, 84);
    cairo_line_to(cr, x + 22, 84);
    cairo_line_to(cr, x + 44, 40);
    cairo_line_to(cr, x + 22, 40);
    cairo_close_path(cr);
  }
  SetColor(cr, Hex(0x3a3f52));
  cairo_fill(cr);
  cairo_restore(cr);
}

void ShopPanel(cairo_t* cr) {
  const double w = 700, h = 1200;
  Panel(cr, 0, 0, w, h, 40);
  // Header band with the gold slot (label anchored bottom-right at (660, 1117)); its lower
  // edge stays clear of the first bundle, whose top is at 1064.
  RoundedRect(cr, 22, 22, w - 44, 100, 26);
  SetVertical(cr, Hex(0xff8a3d), Hex(0xe0561f), 22, 122);
  FillAndOutline(cr, 5);
  Slot(cr, 470, h - 1117 - 44, 200, 50, 24, Hex(0x5c2f14));
  icons::Coin(cr, 470, h - 1117 - 19, 26);
}

// 620 x 128: 155 apart, the six leave 27 between them.
void BundleButton(cairo_t* cr, int kind) {
  const double w = 620, h = 128;
  RaisedBox(cr, 0, 0, w, h, 28, kCream, 8);
  // Icon seat on the left, price pill on the right (price label at (550, 70)).
  CirclePath(cr, 64, 54, 44);
  SetColor(cr, Hex(0xeed29c));
  cairo_fill(cr);
  if (kind == 0) icons::Bomb(cr, 64, 56, 40);
  if (kind == 1) icons::Portal(cr, 64, 54, 42);
  if (kind == 2) icons::Bulb(cr, 64, 54, 42);
  RaisedBox(cr, 440, 22, 166, 74, 30, kGreen, 6);
  icons::Coin(cr, 464, 56, 17);
}

void OptionButton(cairo_t* cr) {
  RaisedBox(cr, 0, 0, 84, 84, 24, kBlue);
  icons::Gear(cr, 42, 39, 28);
}

void ShopButton(cairo_t* cr) {
  RaisedBox(cr, 0, 0, 110, 100, 26, kGreen);
  icons::Cart(cr, 55, 47, 32);
}

void Times(cairo_t* cr) {
  icons::Cross(cr, 13, 13, 13);
}

}  // namespace

void AddMenuArt(ArtBook& book) {
  book.Add("main_top_bt_option.webp", 84, 84, OptionButton);
  book.Add("main_resources_gold.webp", 190, 52, GoldCounter);
  book.Add("main_bt_shop.webp", 110, 100, ShopButton);
  book.Add("main_stage_bt_unlock.webp", 117, 128, StageUnlock);
  book.Add("main_stage_bt_lock.webp", 117, 128, StageLock);
  for (int stars = 0; stars <= 3; ++stars) {
    book.Add("main_stage_bt_star" + std::to_string(stars) + ".webp", 117, 128,
             [stars](cairo_t* cr) { StageStars(cr, Hex(0xffe2a0), stars); });
  }
  book.Add("side/side_bg.webp", 494, 1128, SidePanel);
  book.Add("shop/shop_bg.webp", 700, 1200, ShopPanel);
  book.Add("shop/shop_x.webp", 26, 26, Times);
  for (int kind = 0; kind < 3; ++kind) {
    book.Add("shop/shop_bt_item" + std::to_string(kind + 1) + ".webp", 620, 128,
             [kind](cairo_t* cr) { BundleButton(cr, kind); });
  }
}

}  // namespace assetgen
