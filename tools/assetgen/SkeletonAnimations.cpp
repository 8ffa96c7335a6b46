// The nine effect animations, as key frames of atlas regions. Sizes are design units at
// scale 1: the board effects play in the board's 100-unit cells, the others over the HUD
// and popups.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/SkeletonParts.h"

namespace assetgen {
namespace {

SkeletonKey K(double t, double x, double y, double scale, double alpha, double rotation = 0) {
  return {t, x, y, rotation, scale, scale, alpha};
}

// Particles flung out from the centre, evenly around, fading as they go.
void Fling(std::vector<SkeletonPart>& parts, const std::string& region, int count, double start,
           double end, double distance, double scale, double spin, double phase, bool additive,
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

SkeletonAnimation Bomb() {
  // One board cell is 100 units: the blast fills it and spills a little around.
  SkeletonAnimation a{"effect_bomb", 0.9, {}};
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
SkeletonAnimation Teleport(const char* name, double duration, bool in) {
  SkeletonAnimation a{name, duration, {}};
  auto T = [&](double f) { return (in ? 1 - f : f) * duration; };
  auto Ordered = [](std::vector<SkeletonKey> keys) {
    std::sort(keys.begin(), keys.end(),
              [](const SkeletonKey& x, const SkeletonKey& y) { return x.t < y.t; });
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
    std::vector<SkeletonKey> keys;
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

SkeletonAnimation StarOn() {
  // Ends on the lit star, which stays while the star is earned.
  SkeletonAnimation a{"ingame_star2", 0.6, {}};
  a.parts.push_back(
      {"glow", true, {K(0, 0, 0, 0.3, 0), K(0.15, 0, 0, 1.0, 0.9), K(0.6, 0, 0, 1.3, 0)}});
  a.parts.push_back({"star",
                     false,
                     {K(0, 0, 0, 0, 0, -120), K(0.2, 0, 0, 1.3, 1, 10), K(0.35, 0, 0, 0.92, 1, -3),
                      K(0.5, 0, 0, 1.0, 1, 0)}});
  Fling(a.parts, "sparkle", 5, 0.12, 0.55, 48, 0.9, 90, -M_PI / 2, true);
  return a;
}

SkeletonAnimation StarOff() {
  // Takes over the lit star (same region) and lets it drop away.
  SkeletonAnimation a{"ingame_star", 0.55, {}};
  a.parts.push_back({"star",
                     false,
                     {K(0, 0, 0, 1, 1), K(0.12, 0, 6, 1.2, 1, -15), K(0.55, 6, -36, 0.2, 0, 200)}});
  a.parts.push_back(
      {"smoke", false, {K(0, 0, 0, 0.3, 0), K(0.1, 0, 0, 0.7, 0.8), K(0.5, 0, 14, 1.2, 0)}});
  return a;
}

SkeletonAnimation ResultStar() {
  SkeletonAnimation a{"result_star", 0.8, {}};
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

SkeletonAnimation NewBest() {
  // Its key position is 65 above the bottom of the "MOVES" caption (40 high): lifted by 16,
  // the star's lowest point stays a few pixels above the caption at every tilt and swell.
  SkeletonAnimation a{"result_new", 1.2, {}};
  a.parts.push_back({"badge_new",
                     false,
                     {K(0, 0, 16, 1, 1, -6), K(0.3, 0, 19, 1.12, 1, 0), K(0.6, 0, 16, 1, 1, 6),
                      K(0.9, 0, 19, 1.12, 1, 0), K(1.2, 0, 16, 1, 1, -6)}});
  const double spots[3][3] = {{-52, 38, 0}, {54, 34, 0.4}, {60, -2, 0.8}};
  for (const auto& s : spots) {
    a.parts.push_back(
        {"sparkle",
         true,
         {K(0, s[0], s[1], 0, 0), K(s[2], s[0], s[1], 0, 0), K(s[2] + 0.2, s[0], s[1], 1, 1, 45),
          K(s[2] + 0.4, s[0], s[1], 0, 0, 90), K(1.2, s[0], s[1], 0, 0)}});
  }
  return a;
}

SkeletonAnimation NextButton() {
  // The result popup shows this in place of its next button's picture.
  SkeletonAnimation a{"result_next", 1.0, {}};
  a.parts.push_back(
      {"glow", true, {K(0, 0, -4, 1.6, 0.15), K(0.5, 0, -4, 2.0, 0.45), K(1.0, 0, -4, 1.6, 0.15)}});
  a.parts.push_back({"next", false, {K(0, 0, 0, 1, 1), K(0.5, 0, 0, 1.07, 1), K(1.0, 0, 0, 1, 1)}});
  return a;
}

SkeletonAnimation DailyGift() {
  SkeletonAnimation a{"everyday", 2.0, {}};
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

}  // namespace

std::vector<SkeletonAnimation> SkeletonAnimations() {
  return {Bomb(),
          Teleport("teleport1", 0.5, false),
          Teleport("teleport2", 0.9, true),
          StarOff(),
          StarOn(),
          ResultStar(),
          NewBest(),
          NextButton(),
          DailyGift()};
}

}  // namespace assetgen
