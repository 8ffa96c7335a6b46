// Bitmap fonts as the engine loads them: the ".fnt" from a file, its pages from images beside
// it (the packaged fonts' pages are copied there once), then a label's worth of glyphs.
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

void CopyPackagedPages(const std::string& folder) {
  const fs::path fonts = tev::FileUtils::FullPath("fonts");
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(fonts, ignored)) {
    if (entry.path().extension() == ".png") {
      fs::copy_file(entry.path(), folder + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing, ignored);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = fuzz::BeginInput();
  static const bool copied = (CopyPackagedPages(folder), true);
  (void)copied;
  // Fonts are cached by path, so each input gets a path of its own; the same bytes share one.
  const std::string path =
      folder + std::to_string(std::hash<std::string_view>()(fuzz::Text(data, size))) + ".fnt";
  if (!tev::FileUtils::WriteBytes(path, data, size)) fuzz::Fail("cannot write the font");
  const auto font = tev::BitmapFont::Load(path);
  tev::FileUtils::Remove(path);
  if (font == nullptr) return 0;
  for (uint32_t codepoint : {U'0', U'9', U'A', U'?', U' '}) {
    if (const tev::BitmapGlyph* glyph = font->GetData().FindGlyph(codepoint)) {
      if (font->GetPage(glyph->page) == nullptr) fuzz::Fail("a glyph on a page that is not there");
    }
  }
  return 0;
}
