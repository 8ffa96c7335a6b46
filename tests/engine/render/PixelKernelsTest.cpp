// The offscreen renderer's fast span kernels (runs, column tables, four pixels at a time,
// clear and opaque blocks skipped) against its plain one-pixel-at-a-time span, on random
// rows of opaque pixels: every kind of step, tint and texel bound must give the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/PixelSpans.h"

namespace tev::pixels {
namespace {

constexpr int kTexWide = 40, kTexHigh = 24, kPitch = kTexWide * 4 + 12;  // rows padded
constexpr int kRow = 120;

// Texels of every kind: clear, opaque and in between, in runs so that whole blocks of four
// are clear or opaque.
std::vector<uint8_t> RandomTexels(std::mt19937& rng) {
  std::vector<uint8_t> texels(size_t(kPitch) * kTexHigh, 0xEE);
  for (int y = 0; y < kTexHigh; ++y) {
    for (int x = 0; x < kTexWide; ++x) {
      uint8_t* t = &texels[size_t(y) * kPitch + size_t(x) * 4];
      const int kind = (x / 6 + y) % 3;
      for (int c = 0; c < 3; ++c) t[c] = uint8_t(rng());
      t[3] = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(rng());
    }
  }
  return texels;
}

std::vector<uint32_t> OpaqueRow(std::mt19937& rng) {
  std::vector<uint32_t> row(kRow);
  for (uint32_t& p : row) p = rng() | 0xFF000000u;
  return row;
}

struct Step {
  const char* name;
  double du, dv;  // texels a pixel
};

TEST(PixelKernels, FastSpansMatchThePlainSpanOnOpaqueFrames) {
  std::mt19937 rng(7);
  const std::vector<uint8_t> texels = RandomTexels(rng);
  const Step steps[] = {
      {"one to one", 1, 0},       {"scaled up", 0.37, 0},        {"scaled down", 1.944, 0},
      {"mirrored", -1, 0},        {"mirrored, scaled", -2.5, 0}, {"turned", 0.8, 0.6},
      {"turned a quarter", 0, 1}, {"turned back", -0.7, -0.3},
  };
  const Color4B tints[] = {{255, 255, 255, 255}, {255, 255, 255, 200}, {255, 255, 255, 1},
                           {200, 90, 40, 255},   {60, 200, 255, 90},   {0, 0, 0, 0}};
  ColumnCache cache;
  for (const Step& step : steps) {
    for (const Color4B k : tints) {
      for (int trial = 0; trial < 40; ++trial) {
        // Bounds of a sheet cell, and a start that may lie outside them, so clamping shows.
        const int tx0 = int(rng() % 8), ty0 = int(rng() % 6);
        const int tx1 = tx0 + 4 + int(rng() % 28), ty1 = ty0 + 2 + int(rng() % 16);
        const int colBegin = int(rng() % 30);
        const int colEnd = colBegin + int(rng() % (trial % 3 == 0 ? 90 : 24));
        const auto fixed = [](double texels) { return int32_t(texels * 65536.0); };
        const int32_t u =
            fixed(tx0 - 2 + double(rng() % 40)) + (trial % 2 == 0 ? 0 : int32_t(rng() % 65536));
        const int32_t v = fixed(ty0 - 1 + double(rng() % 20)) + int32_t(rng() % 65536);
        std::vector<uint32_t> plain = OpaqueRow(rng);
        std::vector<uint32_t> fast = plain;
        const Span span{
            nullptr, colBegin, colEnd, u,   v,  fixed(step.du), fixed(step.dv), texels.data(),
            kPitch,  tx0,      ty0,    tx1, ty1};
        Span plainSpan = span, fastSpan = span;
        plainSpan.out = plain.data();
        fastSpan.out = fast.data();
        if (k == Color4B(255, 255, 255, 255)) {
          DrawSpan<Tint::None>(plainSpan, k);
          DrawTexturedSpan<Tint::None>(fastSpan, k, true, cache);
        } else if (k.r == 255 && k.g == 255 && k.b == 255) {
          DrawSpan<Tint::AlphaOnly>(plainSpan, k);
          DrawTexturedSpan<Tint::AlphaOnly>(fastSpan, k, true, cache);
        } else {
          DrawSpan<Tint::Full>(plainSpan, k);
          DrawTexturedSpan<Tint::Full>(fastSpan, k, true, cache);
        }
        ASSERT_EQ(fast, plain) << step.name << ", tint " << int(k.r) << " " << int(k.g) << " "
                               << int(k.b) << " " << int(k.a) << ", trial " << trial;
      }
    }
  }
}

TEST(PixelKernels, FlatColourOnOpaqueFramesMatchesThePlainBlend) {
  std::mt19937 rng(11);
  const Gradient unused[4] = {};
  for (const uint8_t alpha : {uint8_t(0), uint8_t(1), uint8_t(128), uint8_t(254), uint8_t(255)}) {
    const Color4B k{uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), alpha};
    std::vector<uint32_t> plain = OpaqueRow(rng);
    std::vector<uint32_t> fast = plain;
    FillFlatSpan(plain.data(), 3, kRow - 2, &k, unused, 0.5f, false);
    FillFlatSpan(fast.data(), 3, kRow - 2, &k, unused, 0.5f, true);
    EXPECT_EQ(fast, plain) << "alpha " << int(alpha);
  }
}

}  // namespace
}  // namespace tev::pixels
