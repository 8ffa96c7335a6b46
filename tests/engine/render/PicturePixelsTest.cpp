// A picture read from a file: its size from the header, its pixels decoded only when asked
// for, given back and decoded again; and the grey look of a sheet frame, a copy of the
// frame's own region only.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace tev::testing {
namespace {

class PicturePixelsTest : public RenderTest {};

TEST_F(PicturePixelsTest, AFilesPixelsComeWhenAskedForAndAgainAfterTheyAreGiven) {
  WritePng(Path("quad.png"), 16, 12, [](int x, int y) { return Quadrant(x, y, 16); });
  int wide = 0, high = 0;
  ASSERT_TRUE(Texture::ReadPngSize(Path("quad.png"), &wide, &high));
  EXPECT_EQ(wide, 16);
  EXPECT_EQ(high, 12);

  const auto texture = Texture::FromFile(Path("quad.png"), wide, high);
  EXPECT_FALSE(texture->HasPixels());
  EXPECT_EQ(texture->GetPixel(12, 2), kGreen);
  EXPECT_TRUE(texture->HasPixels());
  texture->ReleasePixels();
  EXPECT_FALSE(texture->HasPixels());
  EXPECT_EQ(texture->GetPixel(2, 10), kBlue);

  // A picture made in memory has nowhere to get them back from, so it keeps them.
  const auto made =
      Texture::FromSurface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
  made->ReleasePixels();
  EXPECT_TRUE(made->HasPixels());
}

TEST_F(PicturePixelsTest, APngSizeIsReadOnlyFromAWholeHeader) {
  WritePng(Path("ok.png"), 3, 5, [](int, int) { return kRed; });
  const std::string png = *FileUtils::ReadText(Path("ok.png"));
  std::string zeroWide = png;
  zeroWide.replace(16, 4, std::string(4, '\0'));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut.png", png.substr(0, 20)},
      {"webp.png", "RIFF\x30\0\0\0WEBPVP8L and so on"},
      {"zero.png", zeroWide},
  };
  for (const auto& c : cases) {
    FileUtils::WriteText(Path(c.name), c.bytes);
    int wide = -1, high = -1;
    EXPECT_FALSE(Texture::ReadPngSize(Path(c.name), &wide, &high)) << c.name;
    EXPECT_EQ(wide, -1) << c.name;
  }
  int wide = 0, high = 0;
  EXPECT_FALSE(Texture::ReadPngSize(Path("absent.png"), &wide, &high));
}

TEST_F(PicturePixelsTest, AFileThatNoLongerDecodesToItsSizeDrawsNothingAndSaysSoOnce) {
  WritePng(Path("quad.png"), 16, 16, [](int x, int y) { return Quadrant(x, y, 16); });
  const auto texture = Texture::FromFile(Path("quad.png"), 32, 16);  // the file changed since
  LogCapture log;
  EXPECT_EQ(texture->GetSurface(), nullptr);
  EXPECT_EQ(texture->GetPixel(0, 0), kClear);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("quad.png"));
}

TEST_F(PicturePixelsTest, AGreyFrameCopiesOnlyItsOwnRegionOnce) {
  // A 32 x 16 sheet: the quadrants upright at (0, 0) and turned clockwise at (16, 0).
  WritePng(Path("sheet.png"), 32, 16, [](int x, int y) {
    return x < 16 ? Quadrant(x, y, 16) : Quadrant(y, 15 - (x - 16), 16);
  });
  const auto sheet = Texture::FromFile(Path("sheet.png"), 32, 16);
  auto renderer = SoftwareRenderer::Create(36, 64);
  const auto luma = [](Color4B c) { return uint8_t((c.r * 77 + c.g * 151 + c.b * 28) >> 8); };
  for (const bool turned : {false, true}) {
    const auto frame = SpriteFrame::Make(sheet, {turned ? 16.0f : 0.0f, 0, 16, 16}, turned, {},
                                         {16, 16}, "quad.webp");
    const auto grey = TextureCache::GetInstance().GetGreyFrame(frame, *renderer);
    ASSERT_NE(grey, frame);
    EXPECT_EQ(TextureCache::GetInstance().GetGreyFrame(frame, *renderer), grey);
    const Texture& piece = *grey->GetTexture();
    EXPECT_EQ(piece.GetPixelsWide(), 16) << turned;
    EXPECT_EQ(piece.GetPixelsHigh(), 16) << turned;
    EXPECT_EQ(grey->GetRect(), Rect(0, 0, 16, 16));
    EXPECT_EQ(grey->IsRotated(), turned);
    for (const auto& [x, y] : {std::pair{1, 1}, {14, 1}, {1, 14}, {14, 14}}) {
      const Color4B colour = sheet->GetPixel(x + (turned ? 16 : 0), y);
      EXPECT_EQ(piece.GetPixel(x, y), Color4B(luma(colour), luma(colour), luma(colour), 255))
          << turned << " " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace tev::testing
