// The video offer popups (gold and item), the reward popup and the maker's label. These
// carry no words: the offer is told by pictures (video, arrow, reward).
#include <cmath>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Icons.h"

namespace assetgen {
namespace {

using namespace palette;

void ItemTrio(cairo_t* cr, double cx, double cy, double r) {
  icons::Bomb(cr, cx - r * 0.95, cy + r * 0.25, r * 0.55);
  icons::Bulb(cr, cx + r * 0.95, cy + r * 0.25, r * 0.55);
  icons::Portal(cr, cx, cy - r * 0.2, r * 0.62);
}

// The offer panel: 580 x 1060, close at (515, 970), picture at (300, 700), watch at (290, 90);
// below the picture a slot for what the video grants at (300, 430) and a pill for the views
// left today at (300, 275), the popup's labels centred on them.
void OfferPanel(cairo_t* cr, Rgb band, bool gold) {
  const double w = 580, h = 1060;
  Panel(cr, 0, 0, w, h, 44);
  // The header tells "watch a video, get this" in pictures; the close button sits at its
  // right end, centred on it.
  const double bandTop = h - 970 - 62;
  RoundedRect(cr, 24, bandTop, w - 48, 124, 30);
  SetVertical(cr, Lighter(band, 0.2), band, bandTop, bandTop + 124);
  FillAndOutline(cr, 5);
  const double header = bandTop + 62;
  icons::Video(cr, 120, header, 46);
  icons::Arrow(cr, 232, header, 30, 0);
  if (gold) {
    icons::CoinStack(cr, 345, header, 50);
  } else {
    ItemTrio(cr, 345, header + 2, 46);
  }
  // Rays behind the big picture.
  cairo_save(cr);
  cairo_translate(cr, 300, h - 700);
  for (int i = 0; i < 16; ++i) {
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 230, i * M_PI / 8, i * M_PI / 8 + M_PI / 16);
    cairo_close_path(cr);
  }
  cairo_restore(cr);
  SetColor(cr, Hex(0xffe29a), 0.6);
  cairo_fill(cr);
  // What one video grants.
  Slot(cr, 300 - 130, h - 430 - 46, 260, 92, 40, Hex(0x5c2f14));
  // Views left today: a video sign, then the count.
  RoundedRect(cr, 300 - 120, h - 275 - 32, 240, 64, 32);
  SetColor(cr, Hex(0xecd09a));
  cairo_fill(cr);
  icons::Video(cr, 300 - 72, h - 275, 24);
  // A seat for the watch button.
  RoundedRect(cr, 110, h - 90 - 70, 360, 140, 40);
  SetColor(cr, Hex(0xecd09a));
  cairo_fill(cr);
}

// Both fit their 340 x 340 frames with the outline.
void BigGold(cairo_t* cr) {
  icons::CoinStack(cr, 165, 170, 150);
}
void BigItem(cairo_t* cr) {
  ItemTrio(cr, 170, 185, 112);
}

void WatchButton(cairo_t* cr) {
  RaisedBox(cr, 0, 0, 320, 110, 40, kGreen, 8);
  icons::Video(cr, 110, 51, 36);
  icons::Play(cr, 220, 51, 30);
}

// Drawn smaller than its frame, so at (515, 970) it keeps a margin inside the header band.
void Close(cairo_t* cr, Rgb color) {
  CirclePath(cr, 40, 42, 30);
  SetColor(cr, Darker(color, 0.35));
  FillAndOutline(cr, 5);
  CirclePath(cr, 40, 38, 29);
  SetVertical(cr, Lighter(color, 0.3), color, 9, 67);
  FillAndOutline(cr, 5);
  icons::Cross(cr, 40, 38, 23);
}

// Reward panel: 600 x 720; front piece at (300, 480), icon at (220, 265), "x" at (305, 265),
// amount from (370, 257), OK at (290, 90).
void RewardPanel(cairo_t* cr) {
  const double w = 600, h = 720;
  Panel(cr, 0, 0, w, h, 44);
  RoundedRect(cr, 60, h - 265 - 80, 480, 160, 40);
  SetColor(cr, Hex(0xecd09a));
  cairo_fill(cr);
}

void RewardFront(cairo_t* cr) {
  // Light rays and a gift, shown above the reward.
  const double w = 520, h = 300;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2 + 10);
  for (int i = 0; i < 20; ++i) {
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 138, i * M_PI / 10, i * M_PI / 10 + M_PI / 20);
    cairo_close_path(cr);
  }
  cairo_restore(cr);
  cairo_pattern_t* fade =
      cairo_pattern_create_radial(w / 2, h / 2 + 10, 20, w / 2, h / 2 + 10, 150);
  cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.95, 0.6, 0.9);
  cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.95, 0.6, 0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  icons::Gift(cr, w / 2, h / 2 + 10, 90);
  for (const auto& s : {std::pair{90.0, 70.0}, {430.0, 90.0}, {120.0, 220.0}, {400.0, 230.0}}) {
    StarPath(cr, s.first, s.second, 18, 6, 4);
    SetColor(cr, kWhite);
    cairo_fill(cr);
  }
}

void OkButton(cairo_t* cr) {
  RaisedBox(cr, 0, 0, 300, 110, 40, kGreen, 8);
  icons::Check(cr, 150, 51, 36);
}

void VideoOffer(cairo_t* cr, bool gold) {
  RaisedBox(cr, 0, 0, 80, 80, 22, gold ? kGoldDark : kPurple);
  if (gold) {
    icons::Coin(cr, 38, 34, 22);
  } else {
    icons::Portal(cr, 38, 34, 22);
  }
  CirclePath(cr, 60, 56, 14);
  SetColor(cr, kRed);
  FillAndOutline(cr, 3);
  icons::Play(cr, 61, 56, 9);
}

void MakerLabel(cairo_t* cr) {
  const double w = 420;
  TextStyle style;
  style.size = 52;
  style.outline = 5;
  style.top = kWhite;
  style.bottom = Hex(0xffe8b0);
  Text(cr, "velmora", w / 2 - 10, 40, 250, style);
  style.size = 22;
  style.outline = 3;
  style.shadow = 1;
  Text(cr, "STUDIO", w / 2 + 160, 50, 96, style);
  icons::Crate(cr, 70, 44, 24);
}

// The splash logo, shown on white.
void Logo(cairo_t* cr) {
  const double w = 520;
  cairo_save(cr);
  cairo_translate(cr, w / 2, 110);
  cairo_rotate(cr, -0.12);
  icons::Crate(cr, 0, 0, 78);
  cairo_restore(cr);
  StarPath(cr, w / 2 + 92, 44, 26, 10, 4);
  SetColor(cr, kGold);
  FillAndOutline(cr, 4);
  TextStyle style;
  style.size = 84;
  style.outline = 7;
  style.shadow = 5;
  style.top = Hex(0xffd24a);
  style.bottom = Hex(0xff8a1f);
  Text(cr, "velmora", w / 2, 238, w - 40, style);
  style.size = 30;
  style.outline = 4;
  style.shadow = 2;
  style.top = style.bottom = kWhite;
  Text(cr, "S T U D I O", w / 2, 296, w - 200, style);
}

}  // namespace

void AddAdArt(ArtBook& book) {
  book.Add("bggold.png", 580, 1060, [](cairo_t* cr) { OfferPanel(cr, kGoldDark, true); });
  book.Add("bgitem.png", 580, 1060, [](cairo_t* cr) { OfferPanel(cr, kPurple, false); });
  book.Add("biggold.png", 340, 340, BigGold);
  book.Add("bigitem.png", 340, 340, BigItem);
  book.Add("bgview.png", 320, 110, WatchButton);
  book.Add("close.png", 80, 80, [](cairo_t* cr) { Close(cr, kGoldDark); });
  book.Add("closeitem.png", 80, 80, [](cairo_t* cr) { Close(cr, kPurple); });
  book.Add("getbg.png", 600, 720, RewardPanel);
  book.Add("getbgf.png", 520, 300, RewardFront);
  book.Add("getgold.png", 120, 120, [](cairo_t* cr) { icons::CoinStack(cr, 60, 60, 52); });
  book.Add("btnok.png", 300, 110, OkButton);
  book.Add("gold.png", 80, 80, [](cairo_t* cr) { VideoOffer(cr, true); });
  book.Add("item.png", 80, 80, [](cairo_t* cr) { VideoOffer(cr, false); });
  book.Add("velmora.png", 420, 90, MakerLabel);
  book.Add("etc/logo.png", 520, 320, Logo);
}

}  // namespace assetgen
