// What the pictures must show: walls that join without seams, variants that can be told
// apart (boxes on and off goals, inner and outer walls, switch states, languages), and a
// worker drawn facing the bottom of its frame, as the game turns it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

#include "tests/tools/assetgen/AssetFiles.h"
#include "tools/assetgen/FrameList.h"

namespace {

using assettest::FramePixels;
using assettest::Image;

uint32_t Pixel(const Image& image, int x, int y) {
  const uint8_t* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  return reinterpret_cast<const uint32_t*>(data + y * stride)[x];
}

double Channel(uint32_t p, int shift) {
  return (p >> shift) & 0xff;
}

// Mean difference of two pixels per channel, alpha included, 0..255.
double Difference(uint32_t a, uint32_t b) {
  double sum = 0;
  for (int shift : {0, 8, 16, 24}) sum += std::abs(Channel(a, shift) - Channel(b, shift));
  return sum / 4;
}

double MeanDifference(const Image& a, const Image& b) {
  const int w = cairo_image_surface_get_width(a.get()), h = cairo_image_surface_get_height(a.get());
  double sum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) sum += Difference(Pixel(a, x, y), Pixel(b, x, y));
  }
  return sum / (w * h);
}

std::string Wall(const char* side, int mask) {
  char name[64];
  std::snprintf(name, sizeof name, "tile/%s/land%02d.webp", side, mask);
  return name;
}

// A line of pixels: column x (vertical = true) or row y, over [from, to).
double LineDifference(const Image& a, int lineA, const Image& b, int lineB, bool vertical, int from,
                      int to) {
  double sum = 0;
  for (int i = from; i < to; ++i) {
    sum += vertical ? Difference(Pixel(a, lineA, i), Pixel(b, lineB, i))
                    : Difference(Pixel(a, i, lineA), Pixel(b, i, lineB));
  }
  return sum / (to - from);
}

TEST(Walls, JoinedSidesAreOpaqueToTheEdge) {
  for (const char* side : {"in", "out"}) {
    for (int mask = 0; mask < 16; ++mask) {
      const Image wall = FramePixels(Wall(side, mask));
      ASSERT_TRUE(wall) << Wall(side, mask);
      // Every pixel along a joined side is opaque.
      int holes = 0;
      for (int i = 0; i < 100; ++i) {
        holes += (mask & 1) && (Pixel(wall, 99, i) >> 24) != 255;
        holes += (mask & 2) && (Pixel(wall, i, 99) >> 24) != 255;
        holes += (mask & 4) && (Pixel(wall, 0, i) >> 24) != 255;
        holes += (mask & 8) && (Pixel(wall, i, 0) >> 24) != 255;
      }
      EXPECT_EQ(holes, 0) << Wall(side, mask);
    }
  }
}

TEST(Walls, RunsContinueAcrossCells) {
  // In a horizontal run (mask 05) and a vertical run (mask 10), the edge where two cells
  // meet must look like the pattern inside a cell (it repeats every 50 pixels), and the two
  // edges must match: an outline or a shift at the join shows as a seam.
  for (const char* side : {"in", "out"}) {
    const Image run = FramePixels(Wall(side, 5));
    const Image column = FramePixels(Wall(side, 10));
    ASSERT_TRUE(run && column);
    EXPECT_LT(LineDifference(run, 99, run, 49, true, 20, 80), 6.0) << side << " right edge";
    EXPECT_LT(LineDifference(run, 0, run, 50, true, 20, 80), 6.0) << side << " left edge";
    EXPECT_LT(LineDifference(run, 99, run, 0, true, 20, 80), 6.0) << side << " join";
    EXPECT_LT(LineDifference(column, 99, column, 49, false, 10, 90), 6.0) << side << " bottom";
    EXPECT_LT(LineDifference(column, 0, column, 50, false, 10, 90), 6.0) << side << " top";
    EXPECT_LT(LineDifference(column, 99, column, 0, false, 10, 90), 6.0) << side << " join";
  }
}

TEST(Pictures, VariantsCanBeToldApart) {
  const struct {
    const char* a;
    const char* b;
    double least;  // mean difference per channel, 0..255
  } cases[] = {
      {"ingame_box_goal.webp", "ingame_box_normal.webp", 20},
      {"tile/in/land05.webp", "tile/out/land05.webp", 20},
      {"tile/in/land00.webp", "tile/out/land00.webp", 20},
      {"tile/tile00.webp", "tile/tile01.webp", 5},
      {"side/side_option_bgm_on.webp", "side/side_option_bgm_off.webp", 10},
      {"side/side_option_effect_on.webp", "side/side_option_effect_off.webp", 10},
      {"main_stage_bt_star1.webp", "main_stage_bt_star3.webp", 1},  // two small stars
      {"main_stage_bt_lock.webp", "main_stage_bt_unlock.webp", 20},
  };
  for (const auto& c : cases) {
    const Image a = FramePixels(c.a), b = FramePixels(c.b);
    ASSERT_TRUE(a && b) << c.a << " / " << c.b;
    EXPECT_GT(MeanDifference(a, b), c.least) << c.a << " / " << c.b;
  }
}

TEST(Pictures, EveryLanguageHasItsOwnWords) {
  for (const assetgen::SheetSpec& sheet : assetgen::RequiredSheets()) {
    for (const assetgen::FrameSpec& frame : sheet.frames) {
      if (frame.lang == assetgen::Lang::English) continue;
      const Image translated = FramePixels(frame.name), plain = FramePixels(frame.art);
      ASSERT_TRUE(translated && plain) << frame.name;
      ASSERT_EQ(cairo_image_surface_get_width(translated.get()),
                cairo_image_surface_get_width(plain.get()))
          << frame.name;
      EXPECT_GT(MeanDifference(translated, plain), 1.0) << frame.name << " shows English";
    }
  }
}

TEST(Pictures, UnknownFlagIsOpaqueForTheRouletteStencil) {
  const Image none = FramePixels("none.webp");
  ASSERT_TRUE(none);
  for (int y = 0; y < 69; ++y) {
    for (int x = 0; x < 101; ++x) ASSERT_EQ(Pixel(none, x, y) >> 24, 255u) << x << "," << y;
  }
}

TEST(Worker, FacesTheBottomOfItsFrame) {
  // The game turns the character 180 degrees inside a node turned to the walking direction,
  // so its front (hands, face) must be drawn toward the bottom of the frame.
  for (int i = 0; i < 14; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "ingame_ch_work%02d.webp", i);
    const Image frame = FramePixels(name);
    ASSERT_TRUE(frame) << name;
    const int size = cairo_image_surface_get_height(frame.get());
    int top = 0, bottom = 0;
    for (int y = 0; y < size / 4; ++y) {
      for (int x = 0; x < size; ++x) {
        top += (Pixel(frame, x, y) >> 24) > 200;
        bottom += (Pixel(frame, x, size - 1 - y) >> 24) > 200;
      }
    }
    EXPECT_GT(bottom, 2 * top + 50) << name;
  }
}

TEST(Worker, AnimationsMove) {
  const struct {
    const char* base;
    int count;
  } animations[] = {{"ingame_ch_idle", 10},
                    {"ingame_ch_walk", 8},
                    {"ingame_ch_work", 14},
                    {"ingame_ch_after", 10}};
  for (const auto& a : animations) {
    std::set<std::string> distinct;
    for (int i = 0; i < a.count; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "%s%02d.webp", a.base, i);
      const Image frame = FramePixels(name);
      ASSERT_TRUE(frame) << name;
      const int h = cairo_image_surface_get_height(frame.get());
      const int stride = cairo_image_surface_get_stride(frame.get());
      distinct.insert(
          std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(frame.get())),
                      static_cast<size_t>(stride) * h));
    }
    EXPECT_GE(distinct.size(), static_cast<size_t>(a.count / 2)) << a.base;
  }
}

}  // namespace
