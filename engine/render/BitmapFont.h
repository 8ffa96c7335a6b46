// Bitmap fonts in the common ".fnt" text format: "info size=", "common lineHeight= base=
// scaleW= scaleH= pages=", "page id= file=", "char id= x= y= width= height= xoffset= yoffset=
// xadvance= page=", optional "kerning first= second= amount=". Page images sit beside the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/SpriteFrame.h"

namespace tev {

struct BitmapGlyph {
  Rect rect;  // in its page, top-left origin: pixels as parsed, design units once loaded
  float xOffset = 0;
  float yOffset = 0;  // from the line top down to the glyph's top
  float xAdvance = 0;
  int page = 0;
};

struct BitmapFontData {
  float size = 0;  // the size the font was drawn at ("info size"; lineHeight when absent)
  float lineHeight = 0;
  float base = 0;
  std::vector<std::string> pageFiles;  // by page id, relative to the .fnt's folder
  std::unordered_map<uint32_t, BitmapGlyph> glyphs;
  std::unordered_map<uint64_t, float> kerning;  // (first << 32 | second) -> amount

  const BitmapGlyph* FindGlyph(uint32_t codepoint) const;
  float Kerning(uint32_t first, uint32_t second) const;
};

// The whole font, or empty with `error` set: a line that does not parse, a glyph on a page
// that is not declared, no common line.
std::optional<BitmapFontData> ParseBitmapFont(std::string_view text, std::string* error);

// A parsed font with its page textures loaded.
class BitmapFont {
 public:
  // Cached by path; null (logged once) when the file or one of its pages is missing or broken.
  static std::shared_ptr<const BitmapFont> Load(std::string_view path);
  // After the picture set changed and TextureCache took its images: every font loaded reads
  // its file and pages again from the new set, in place, so labels holding it lay out anew; a
  // font broken there keeps what it had (logged).
  static void ReadAllAgain();

  const BitmapFontData& GetData() const { return data_; }
  // The whole page image as a frame; null for a page that does not exist.
  const SpriteFrame* GetPage(int page) const;

 private:
  static std::unordered_map<std::string, std::shared_ptr<BitmapFont>>& Loaded();
  // Null with `error` set when the file or a page is missing or broken.
  static std::shared_ptr<BitmapFont> Read(const std::string& path, std::string* error);
  bool GlyphsFitPages() const;
  // A font drawn finer lists pixels of its pages; labels lay out in design units.
  void MeasureInDesignUnits();

  BitmapFontData data_;
  std::vector<SpriteFramePtr> pages_;
};

}  // namespace tev
