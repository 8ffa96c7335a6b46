// Every bitmap font parses, has its page, and draws the characters the game writes with it.
#include <gtest/gtest.h>

#include "engine/render/BitmapFont.h"
#include "tests/tools/assetgen/AssetFiles.h"
#include "tools/assetgen/FrameList.h"

namespace {

TEST(Fonts, ParseWithTheirPageAndGlyphs) {
  // Numbers, and the signs the labels put around them ("x 30", "2/4", "+10", "Ver 1.0.0").
  const std::string written = "0123456789x/+-:. Ver";
  for (const std::string& fnt : assetgen::RequiredFonts()) {
    const auto text = assettest::ReadAsset(fnt);
    ASSERT_TRUE(text) << fnt;
    std::string error;
    const auto font = tev::ParseBitmapFont(*text, &error);
    ASSERT_TRUE(font) << fnt << ": " << error;
    EXPECT_GT(font->size, 0) << fnt;
    EXPECT_GE(font->lineHeight, font->size) << fnt;
    ASSERT_EQ(font->pageFiles.size(), 1u) << fnt;
    const std::string folder = fnt.substr(0, fnt.rfind('/') + 1);
    const auto page = assettest::LoadPng(folder + font->pageFiles[0]);
    ASSERT_TRUE(page) << fnt;
    const float w = cairo_image_surface_get_width(page.get());
    const float h = cairo_image_surface_get_height(page.get());
    for (char c : written) {
      const tev::BitmapGlyph* glyph = font->FindGlyph(static_cast<unsigned char>(c));
      ASSERT_TRUE(glyph) << fnt << " has no '" << c << "'";
      EXPECT_GT(glyph->xAdvance, 0) << fnt << " '" << c << "'";
      EXPECT_LE(glyph->rect.origin.x + glyph->rect.size.width, w) << fnt << " '" << c << "'";
      EXPECT_LE(glyph->rect.origin.y + glyph->rect.size.height, h) << fnt << " '" << c << "'";
      EXPECT_LE(glyph->yOffset + glyph->rect.size.height, font->lineHeight + 1)
          << fnt << " '" << c << "' hangs below the line";
    }
  }
}

TEST(Fonts, NumbersFitWhereTheGameWritesThemUnscaled) {
  // Labels that ask for no size show the font as drawn: the counters of the game's top bar
  // sit in slots 104 wide, the stage numbers on buttons 117 wide.
  const struct {
    const char* fnt;
    const char* text;
    float room;
  } cases[] = {
      {"fonts/num.fnt", "999", 104},
      {"fonts/stage_num.fnt", "1000", 117},
      {"fonts/stage_num_lock.fnt", "1000", 117},
      {"fonts/stage_num_unlock.fnt", "1000", 117},
  };
  for (const auto& c : cases) {
    const auto text = assettest::ReadAsset(c.fnt);
    ASSERT_TRUE(text) << c.fnt;
    std::string error;
    const auto font = tev::ParseBitmapFont(*text, &error);
    ASSERT_TRUE(font) << c.fnt << ": " << error;
    float width = 0;
    for (const char* p = c.text; *p; ++p)
      width += font->FindGlyph(static_cast<unsigned char>(*p))->xAdvance;
    EXPECT_LE(width, c.room) << c.fnt << " \"" << c.text << "\"";
  }
}

}  // namespace
