// The demo promotion catalogue's pictures: icons, full-screen promotions and notices of the
// maker's made-up games, and the more-games page's background and buttons. They are served by
// the demo catalogue server (tools/catalogue), never packaged with the game.
#include <cmath>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Icons.h"

namespace assetgen {
namespace {

using namespace palette;
using Motif = void (*)(cairo_t*, double, double, double);

// The strings are literals, so a copied DemoGame stays valid for the whole run.
struct DemoGame {
  const char* id;    // picture names and the store package's last part
  const char* name;  // as written on its pictures
  Rgb color;
  Motif motif;
};

// icons::Star takes a fifth argument, so it needs this wrapper to match Motif.
void StarMotif(cairo_t* cr, double cx, double cy, double r) {
  icons::Star(cr, cx, cy, r, true);
}

// Row order matters: AddDemoCatalogueArt picks the games that get a notice by index. The ids
// become part of the picture names.
const DemoGame kGames[] = {
    {"boxbeat", "Box Beat", Hex(0xe8483f), icons::Note},
    {"tilerun", "Tile Run", Hex(0x2e8fe6), icons::Play},
    {"cratequest", "Crate Quest", Hex(0xa8622c), icons::Crate},
    {"goalrush", "Goal Rush", Hex(0x43b649), icons::Trophy},
    {"gearden", "Gear Garden", Hex(0x1fb5a8), icons::Gear},
    {"starport", "Star Port", Hex(0x8b5bd6), StarMotif},
    {"bombbay", "Bomb Bay", Hex(0x3a3f52), icons::Bomb},
    {"warpway", "Warp Way", Hex(0x6a4bd6), icons::Portal},
    {"brightlab", "Bright Lab", Hex(0xffa21f), icons::Bulb},
    {"coincove", "Coin Cove", Hex(0xd98a00), icons::Coin},
    {"giftshop", "Gift Shop", Hex(0xe2557e), icons::Gift},
    {"cartwheel", "Cart Wheel", Hex(0x5a8f2e), icons::Cart},
    {"lockpick", "Lock Pick", Hex(0x7a6a5a), icons::Lock},
    {"crowdtown", "Crowd Town", Hex(0x2f7fb8), icons::People},
};

// The outline grows with the letters, so titles keep the same weight at any size: 21.6 gets an
// outline of 3.6.
TextStyle Title(double size) {
  TextStyle style;
  style.size = size;
  style.outline = size / 6;
  return style;
}

// A square icon: the game's colour, its motif, its name on a band below.
void Icon(cairo_t* cr, const DemoGame& game, double s) {
  RaisedBox(cr, 4, 4, s - 8, s - 8, s * 0.2, game.color);
  // At 180 pixels the motif is centred at y 75.6 with radius 46.8, ending at 122.4, just above the
  // name band that starts at 126.
  game.motif(cr, s / 2, s * 0.42, s * 0.26);
  RoundedRect(cr, 14, s * 0.7, s - 28, s * 0.2, s * 0.08);
  SetColor(cr, Darker(game.color, 0.45), 0.85);
  cairo_fill(cr);
  // The band covers 0.7 to 0.9 of the height, so 0.8 is its middle.
  Text(cr, game.name, s / 2, s * 0.8, s - 36, Title(s * 0.12));
}

// A promotion card: a sky of the game's colour, its motif large, its name and a play badge.
void Promotion(cairo_t* cr, const DemoGame& game, double w, double h) {
  // Positions are fractions of w and h, while round parts and the title use the shorter side, so
  // one layout serves both the 600 x 900 promotions and the 1440 x 1280 notices.
  RoundedRect(cr, 6, 6, w - 12, h - 12, 36);
  SetVertical(cr, Lighter(game.color, 0.35), Darker(game.color, 0.25), 0, h);
  FillAndOutline(cr, 8);
  for (int i = 0; i < 7; ++i) {
    // Stars step across from 0.12 to 0.90 of the width while cycling through three heights and
    // sizes. Their radii are fixed pixels and do not grow with the card. They come before the
    // disc, which covers any it overlaps: on a 600 x 900 card the star for i = 2 is about 137 from
    // the disc's centre, within its radius of 168.
    const double x = w * (0.12 + 0.13 * i);
    const double y = h * (0.18 + 0.07 * (i % 3));
    StarPath(cr, x, y, 10 + 3 * (i % 3), 5);
    SetColor(cr, kWhite, 0.55);
    cairo_fill(cr);
  }
  CirclePath(cr, w / 2, h * 0.45, std::min(w, h) * 0.28);
  // The gradient is slightly wider than the disc, 0.3 against 0.28, so the rim stops just short of
  // the plain game colour.
  SetRadial(cr, w / 2, h * 0.45, std::min(w, h) * 0.3, Lighter(game.color, 0.7), game.color);
  FillAndOutline(cr, 8);
  game.motif(cr, w / 2, h * 0.45, std::min(w, h) * 0.2);
  Text(cr, game.name, w / 2, h * 0.14, w * 0.8, Title(std::min(w, h) * 0.12));
  RaisedBox(cr, w * 0.25, h * 0.76, w * 0.5, h * 0.11, h * 0.05, kGreen);
  Text(cr, "PLAY FREE", w / 2, h * 0.81, w * 0.44, Title(h * 0.05));
}

void PageBackground(cairo_t* cr, double w, double h) {
  SetVertical(cr, Hex(0x2a3a6e), Hex(0x182246), 0, h);
  cairo_paint(cr);
  for (int i = 0; i < 40; ++i) {
    // Fixed strides wrapped by the page size scatter the dots without random numbers, so each run
    // paints the same page. On the 720 wide page, i = 4 gives 844 - 720 = 124.
    const double x = std::fmod(i * 211.0, w);
    const double y = std::fmod(i * 137.0, h);
    CirclePath(cr, x, y, 1.5 + (i % 3));
    SetColor(cr, kWhite, 0.35);
    cairo_fill(cr);
  }
  Text(cr, "More games", w / 2, h * 0.07, w * 0.8, Title(std::min(w, h) * 0.08));
}

void WordButton(cairo_t* cr, double w, double h, Rgb color, const char* words) {
  RaisedBox(cr, 0, 0, w, h, h * 0.35, color);
  // The words sit 3 pixels above the middle of the button: at 39 for a height of 84.
  Text(cr, words, w / 2, (h - 6) / 2, w - 30, Title(h * 0.42));
}

}  // namespace

void AddDemoCatalogueArt(ArtBook& book) {
  for (const DemoGame& game : kGames) {
    const std::string id = game.id;
    // The capture copies the DemoGame although the loop variable is a reference. The size passed
    // to the painter must match the one registered.
    book.Add("icon_" + id + ".webp", 180, 180, [game](cairo_t* cr) { Icon(cr, game, 180); });
    book.Add("promo_" + id + ".webp", 600, 900,
             [game](cairo_t* cr) { Promotion(cr, game, 600, 900); });
  }
  // Notices are wide: the popup scales them to the screen.
  for (int i = 0; i < 2; ++i) {
    // Picks rows 0 and 5, boxbeat and starport. The product must stay below the number of rows if
    // the loop grows.
    const DemoGame& game = kGames[i * 5];
    book.Add("notice_" + std::string(game.id) + ".webp", 1440, 1280,
             [game](cairo_t* cr) { Promotion(cr, game, 1440, 1280); });
  }
  book.Add("more_bg_col.webp", 720, 1280, [](cairo_t* cr) { PageBackground(cr, 720, 1280); });
  book.Add("more_bg_row.webp", 1280, 720, [](cairo_t* cr) { PageBackground(cr, 1280, 720); });
  book.Add("more_iconback.webp", 200, 200, [](cairo_t* cr) {
    RoundedRect(cr, 4, 4, 192, 192, 28);
    SetVertical(cr, Hex(0x3f5596), Hex(0x2b3b70), 0, 200);
    FillAndOutline(cr, 5);
  });
  book.Add("more_gotit.webp", 130, 40, [](cairo_t* cr) {
    RaisedBox(cr, 0, 0, 130, 40, 16, kGreen, 4);
    Text(cr, "INSTALLED", 65, 18, 110, Title(17));
  });
  book.Add("more_more.webp", 250, 84,
           [](cairo_t* cr) { WordButton(cr, 250, 84, kPurple, "MORE GAMES"); });
  book.Add("more_start.webp", 250, 84,
           [](cairo_t* cr) { WordButton(cr, 250, 84, kGreen, "START"); });
  book.Add("more_close.webp", 84, 84, [](cairo_t* cr) {
    // With half its outline the disc reaches down to 82.5, inside the 84 pixel frame.
    CirclePath(cr, 42, 44, 36);
    SetVertical(cr, Lighter(kRed, 0.3), kRed, 0, 84);
    FillAndOutline(cr, 5);
    icons::Cross(cr, 42, 42, 27);
  });
}

}  // namespace assetgen
