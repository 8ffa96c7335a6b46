#include "tools/assetgen/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/FrameList.h"
#include "tools/assetgen/SheetWriter.h"
#include "tools/assetgen/art/Icons.h"

namespace assetgen {
namespace {

using namespace palette;

// ---- Regions of the page ----

struct Region {
  std::string name;
  int width, height;
  std::function<void(cairo_t*)> draw;
};

void Glow(cairo_t* cr, double s, Rgb color) {
  cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, color.r, color.g, color.b, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

void Sparkle(cairo_t* cr, double s) {
  StarPath(cr, s / 2, s / 2, s / 2, s / 10, 4);
  SetColor(cr, Hex(0xfffbe0));
  cairo_fill(cr);
  CirclePath(cr, s / 2, s / 2, s / 8);
  SetColor(cr, kWhite);
  cairo_fill(cr);
}

void Ring(cairo_t* cr, double s, Rgb color) {
  CirclePath(cr, s / 2, s / 2, s / 2 - 8);
  SetColor(cr, color, 0.9);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  CirclePath(cr, s / 2, s / 2, s / 2 - 8);
  SetColor(cr, kWhite, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void Burst(cairo_t* cr, double s) {
  StarPath(cr, s / 2, s / 2, s / 2, s / 5, 12);
  cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.85, 0.3, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.5, 0.1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Fireball(cairo_t* cr, double s) {
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * M_PI / 7;
    CirclePath(cr, s / 2 + std::cos(a) * s * 0.2, s / 2 + std::sin(a) * s * 0.2, s * 0.24);
  }
  CirclePath(cr, s / 2, s / 2, s * 0.28);
  SetRadial(cr, s / 2, s / 2, s / 2, Hex(0xfff2a0), Hex(0xff5a1f));
  cairo_fill(cr);
}

void Smoke(cairo_t* cr, double s) {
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
  cairo_translate(cr, s / 2, s / 2);
  for (int arm = 0; arm < 4; ++arm) {
    cairo_save(cr);
    cairo_rotate(cr, arm * M_PI / 2);
    cairo_move_to(cr, 0, 0);
    for (int i = 0; i <= 30; ++i) {
      const double t = i / 30.0;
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
  for (int i = 0; i < 16; ++i) {
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, s / 2, i * M_PI / 8, i * M_PI / 8 + M_PI / 16);
    cairo_close_path(cr);
  }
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
  Text(cr, "NEW!", w / 2, h / 2 + 2, w - 24, style);
}

std::vector<Region> Regions(const ArtBook& book) {
  const Art* next = book.Find("result/result_bt_next.webp");
  if (!next) throw std::runtime_error("the skeleton needs result/result_bt_next.webp");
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

// ---- Animations ----

struct Key {
  double t, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
};

struct Part {
  std::string region;
  bool additive = false;
  std::vector<Key> keys;
};

struct Animation {
  std::string name;
  double duration;
  std::vector<Part> parts;
};

Key K(double t, double x, double y, double scale, double alpha, double rotation = 0) {
  return {t, x, y, rotation, scale, scale, alpha};
}

// Particles flung out from the centre, evenly around, fading as they go.
void Fling(std::vector<Part>& parts, const std::string& region, int count, double start, double end,
           double distance, double scale, double spin, double phase, bool additive,
           double fall = 0) {
  for (int i = 0; i < count; ++i) {
    const double a = phase + i * 2 * M_PI / count;
    const double d = distance * (0.8 + 0.4 * ((i * 7) % 5) / 4.0);
    const double mid = (start + end) / 2;
    parts.push_back(
        {region,
         additive,
         {K(0, 0, 0, 0, 0), K(start, 0, 0, scale * 0.6, 1),
          K(mid, std::cos(a) * d * 0.7, std::sin(a) * d * 0.7 + fall * 0.2, scale, 1, spin / 2),
          K(end, std::cos(a) * d, std::sin(a) * d - fall, scale * 0.5, 0, spin)}});
  }
}

Animation Bomb() {
  // One board cell is 100 units: the blast fills it and spills a little around.
  Animation a{"effect_bomb", 0.9, {}};
  a.parts.push_back({"ring", true, {K(0, 0, 0, 0.2, 0.9), K(0.45, 0, 0, 1.9, 0)}});
  a.parts.push_back(
      {"fire", false, {K(0, 0, 0, 0.4, 1), K(0.12, 0, 0, 1.25, 1), K(0.45, 0, 6, 1.4, 0)}});
  Fling(a.parts, "smoke", 6, 0.05, 0.9, 70, 1.1, 40, 0.3, false, -12);
  Fling(a.parts, "debris", 9, 0.02, 0.7, 95, 1.0, 540, 0.0, false, 40);
  a.parts.push_back(
      {"burst", true, {K(0, 0, 0, 0.3, 1), K(0.08, 0, 0, 1.5, 1), K(0.3, 0, 0, 1.8, 0)}});
  return a;
}

// The worker swirls away (out) or swirls back (in); the game keeps the worker invisible
// meanwhile. `in` plays the same motion backwards.
Animation Teleport(const char* name, double duration, bool in) {
  Animation a{name, duration, {}};
  auto T = [&](double f) { return (in ? 1 - f : f) * duration; };
  auto Ordered = [](std::vector<Key> keys) {
    std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.t < y.t; });
    return keys;
  };
  a.parts.push_back(
      {"glow_purple", true,
       Ordered({K(T(0), 0, 0, 0.6, 0.2), K(T(0.3), 0, 0, 1.1, 0.9), K(T(1), 0, 0, 0.2, 0)})});
  a.parts.push_back({"swirl", false,
                     Ordered({K(T(0), 0, 0, 1.0, 0), K(T(0.15), 0, 0, 1.0, 1, 0),
                              K(T(1), 0, 0, 0.1, 0.6, in ? 540 : -540)})});
  a.parts.push_back(
      {"ring_purple", true,
       Ordered({K(T(0), 0, 0, 1.4, 0), K(T(0.1), 0, 0, 1.3, 1), K(T(0.8), 0, 0, 0.15, 0)})});
  for (int i = 0; i < 8; ++i) {
    const double angle = i * M_PI / 4;
    const double r0 = 70, r1 = 6;
    std::vector<Key> keys;
    for (int s = 0; s <= 4; ++s) {
      const double f = s / 4.0;
      const double r = r0 + (r1 - r0) * f;
      const double turn = angle + f * 2.5;
      keys.push_back(K(T(f), std::cos(turn) * r, std::sin(turn) * r + 30 * f, 1.0 - 0.5 * f,
                       s == 0 ? 0 : 1 - f * 0.7));
    }
    a.parts.push_back({"dot", true, Ordered(keys)});
  }
  a.parts.push_back({"burst", true,
                     Ordered({K(T(0), 0, 0, 0, 0), K(T(0.85), 0, 0, 0.2, 0),
                              K(T(0.92), 0, 0, 0.9, 1), K(T(1), 0, 0, 1.2, 0)})});
  return a;
}

Animation StarOn() {
  // Ends on the lit star, which stays while the star is earned.
  Animation a{"ingame_star2", 0.6, {}};
  a.parts.push_back(
      {"glow", true, {K(0, 0, 0, 0.3, 0), K(0.15, 0, 0, 1.0, 0.9), K(0.6, 0, 0, 1.3, 0)}});
  a.parts.push_back({"star",
                     false,
                     {K(0, 0, 0, 0, 0, -120), K(0.2, 0, 0, 1.3, 1, 10), K(0.35, 0, 0, 0.92, 1, -3),
                      K(0.5, 0, 0, 1.0, 1, 0)}});
  Fling(a.parts, "sparkle", 5, 0.12, 0.55, 48, 0.9, 90, -M_PI / 2, true);
  return a;
}

Animation StarOff() {
  // Takes over the lit star (same region) and lets it drop away.
  Animation a{"ingame_star", 0.55, {}};
  a.parts.push_back({"star",
                     false,
                     {K(0, 0, 0, 1, 1), K(0.12, 0, 6, 1.2, 1, -15), K(0.55, 6, -36, 0.2, 0, 200)}});
  a.parts.push_back(
      {"smoke", false, {K(0, 0, 0, 0.3, 0), K(0.1, 0, 0, 0.7, 0.8), K(0.5, 0, 14, 1.2, 0)}});
  return a;
}

Animation ResultStar() {
  Animation a{"result_star", 0.8, {}};
  a.parts.push_back(
      {"rays", true, {K(0, 0, 0, 0.3, 0), K(0.2, 0, 0, 0.8, 0.8, 20), K(0.8, 0, 0, 1.0, 0, 60)}});
  a.parts.push_back(
      {"ring", true, {K(0, 0, 0, 0.2, 0), K(0.18, 0, 0, 0.4, 1), K(0.55, 0, 0, 1.8, 0)}});
  a.parts.push_back({"star_big",
                     false,
                     {K(0, 0, 0, 2.6, 0, -30), K(0.18, 0, 0, 0.88, 1, 0), K(0.3, 0, 0, 1.08, 1),
                      K(0.42, 0, 0, 1.0, 1)}});
  Fling(a.parts, "sparkle", 8, 0.18, 0.75, 110, 1.3, 120, 0.2, true);
  return a;
}

Animation NewBest() {
  Animation a{"result_new", 1.2, {}};
  a.parts.push_back({"badge_new",
                     false,
                     {K(0, 0, 0, 1, 1, -6), K(0.3, 0, 3, 1.12, 1, 0), K(0.6, 0, 0, 1, 1, 6),
                      K(0.9, 0, 3, 1.12, 1, 0), K(1.2, 0, 0, 1, 1, -6)}});
  const double spots[3][3] = {{-52, 22, 0}, {54, 18, 0.4}, {40, -26, 0.8}};
  for (const auto& s : spots) {
    a.parts.push_back(
        {"sparkle",
         true,
         {K(0, s[0], s[1], 0, 0), K(s[2], s[0], s[1], 0, 0), K(s[2] + 0.2, s[0], s[1], 1, 1, 45),
          K(s[2] + 0.4, s[0], s[1], 0, 0, 90), K(1.2, s[0], s[1], 0, 0)}});
  }
  return a;
}

Animation NextButton() {
  // The result popup shows this in place of its next button's picture.
  Animation a{"result_next", 1.0, {}};
  a.parts.push_back(
      {"glow", true, {K(0, 0, -4, 1.6, 0.15), K(0.5, 0, -4, 2.0, 0.45), K(1.0, 0, -4, 1.6, 0.15)}});
  a.parts.push_back({"next", false, {K(0, 0, 0, 1, 1), K(0.5, 0, 0, 1.07, 1), K(1.0, 0, 0, 1, 1)}});
  return a;
}

Animation DailyGift() {
  Animation a{"everyday", 2.0, {}};
  // The rays have 16-fold symmetry, so turning them by 22.5 degrees loops without a jump.
  a.parts.push_back({"rays", true, {K(0, 0, 0, 1.1, 0.9, 0), K(2.0, 0, 0, 1.1, 0.9, 22.5)}});
  a.parts.push_back({"gift",
                     false,
                     {{0, 0, 0, 0, 1.0, 1.0, 1},
                      {0.3, 0, 0, 0, 1.12, 0.88, 1},
                      {0.6, 0, 26, 0, 0.94, 1.08, 1},
                      {0.9, 0, 0, 0, 1.1, 0.9, 1},
                      {1.1, 0, 0, 0, 1.0, 1.0, 1},
                      {2.0, 0, 0, 0, 1.0, 1.0, 1}}});
  const double spots[4][3] = {{-90, 60, 0.1}, {95, 40, 0.6}, {-70, -40, 1.1}, {80, -60, 1.5}};
  for (const auto& s : spots) {
    a.parts.push_back(
        {"sparkle",
         true,
         {K(0, s[0], s[1], 0, 0), K(s[2], s[0], s[1], 0, 0), K(s[2] + 0.2, s[0], s[1], 1.3, 1, 45),
          K(s[2] + 0.45, s[0], s[1], 0, 0, 90), K(2.0, s[0], s[1], 0, 0)}});
  }
  a.parts.push_back({"coin",
                     false,
                     {K(0, 0, 20, 0, 0), K(0.55, 0, 20, 0, 0), K(0.75, 10, 110, 1, 1, 20),
                      K(1.0, 20, 130, 1, 0, 40), K(2.0, 20, 130, 1, 0, 40)}});
  return a;
}

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", std::abs(v) < 1e-9 ? 0.0 : v);
  return buffer;
}

std::string Json(const std::vector<Animation>& animations) {
  std::string out =
      "{\"skeleton\":\"kalvex\",\"version\":1,\"atlas\":\"kalvex.atlas\",\"animations\":{\n";
  for (size_t i = 0; i < animations.size(); ++i) {
    const Animation& a = animations[i];
    out += " \"" + a.name + "\":{\"duration\":" + Number(a.duration) + ",\"parts\":[\n";
    for (size_t p = 0; p < a.parts.size(); ++p) {
      const Part& part = a.parts[p];
      out += "  {\"region\":\"" + part.region + "\",\"blend\":\"" +
             (part.additive ? "additive" : "normal") + "\",\"keys\":[";
      for (size_t k = 0; k < part.keys.size(); ++k) {
        const Key& key = part.keys[k];
        out += (k ? "," : "") + std::string("{\"t\":") + Number(key.t) + ",\"x\":" + Number(key.x) +
               ",\"y\":" + Number(key.y) + ",\"rotation\":" + Number(key.rotation) +
               ",\"scaleX\":" + Number(key.scaleX) + ",\"scaleY\":" + Number(key.scaleY) +
               ",\"alpha\":" + Number(key.alpha) + "}";
      }
      out += std::string("]}") + (p + 1 < a.parts.size() ? "," : "") + "\n";
    }
    out += std::string(" ]}") + (i + 1 < animations.size() ? "," : "") + "\n";
  }
  out += "}}\n";
  return out;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteSkeleton(const std::string& root, const ArtBook& book) {
  const std::vector<Region> regions = Regions(book);
  std::vector<std::string> names;
  std::vector<Surface> images;
  for (const Region& r : regions) {
    names.push_back(r.name);
    images.push_back(
        Paint(Art{r.width, r.height, [&r](cairo_t* cr, Lang) { r.draw(cr); }}, Lang::English));
  }
  std::vector<const Surface*> frames;
  for (const Surface& image : images) frames.push_back(&image);
  const std::filesystem::path folder = std::filesystem::path(root) / "spine";
  std::filesystem::create_directories(folder);

  const PackedSheet packed = PackAndWriteImage(names, frames, (folder / "kalvex.png").string());
  std::string atlas = "# regions of kalvex.png: region NAME X Y W H\nkalvex.png\n";
  for (const PackedFrame& f : packed.frames) {
    atlas += "region " + f.name + " " + std::to_string(f.x) + " " + std::to_string(f.y) + " " +
             std::to_string(f.width) + " " + std::to_string(f.height) + "\n";
  }
  WriteText(folder / "kalvex.atlas", atlas);

  std::vector<Animation> animations = {Bomb(),
                                       Teleport("teleport1", 0.5, false),
                                       Teleport("teleport2", 0.9, true),
                                       StarOff(),
                                       StarOn(),
                                       ResultStar(),
                                       NewBest(),
                                       NextButton(),
                                       DailyGift()};
  for (const std::string& required : RequiredAnimations()) {
    bool found = false;
    for (const Animation& a : animations) found = found || a.name == required;
    if (!found) throw std::runtime_error("the skeleton lacks animation " + required);
  }
  WriteText(folder / "kalvex.json", Json(animations));
}

}  // namespace assetgen
