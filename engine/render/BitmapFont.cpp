/*
 * Turns .fnt text into glyph metrics and kerning, and keeps the loaded fonts with their page
 * frames in one map by path. On a miss, Load has Read run the whole chain: read the text, parse
 * it, fetch the page images, check the glyphs against them, then convert to design units. The
 * order matters, because the check compares pixels with pixels and must come before the metrics
 * are divided by the scale. ReadAllAgain runs the same chain and moves the result into the
 * existing objects, so font pointers already handed out stay valid.
 */
#include "engine/render/BitmapFont.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

namespace tev {

namespace {

// One line of the format: a tag and key=value pairs; values may be quoted.
struct FntLine {
  std::string tag;
  std::map<std::string, std::string, std::less<>> values;

  // Every number of the format fits a float exactly; "inf", "nan" and huge values are
  // refused, so no later conversion to an index or a code point can overflow.
  bool Number(std::string_view key, float* out) const {
    constexpr float kLargest = 16777216.0f;  // 2^24
    const auto found = values.find(key);
    if (found == values.end()) return false;
    char* end = nullptr;
    const float value = std::strtof(found->second.c_str(), &end);
    // strtof stops at the first character it cannot use. An end at the start means no number, and
    // one before the terminator means trailing text, so "12px" is refused. A refusal leaves *out
    // untouched, which lets callers preset a default for optional keys.
    if (end == found->second.c_str() || *end != '\0' || !std::isfinite(value) ||
        std::fabs(value) > kLargest) {
      return false;
    }
    *out = value;
    return true;
  }
};

// "char id=65 x=3" gives the tag "char" and the values id "65" and x "3". A key without '=' gets
// an empty value, a repeated key keeps its last value, and a quoted value may hold spaces.
FntLine SplitLine(std::string_view line) {
  FntLine out;
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpaces();
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
    out.tag.push_back(line[i++]);
  }
  while (true) {
    skipSpaces();
    if (i >= line.size()) break;
    // Each pass consumes at least one character, even for a lone '=' (an empty key), so the loop
    // ends.
    std::string key;
    while (i < line.size() && line[i] != '=' && line[i] != ' ') key.push_back(line[i++]);
    std::string value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"') value.push_back(line[i++]);
        // Steps over the closing quote; an unclosed value has run to the end of the line and has
        // none.
        if (i < line.size()) ++i;
      } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
          value.push_back(line[i++]);
        }
      }
    }
    out.values[key] = value;
  }
  return out;
}

uint64_t PairKey(uint32_t first, uint32_t second) {
  // The first code point fills the high half, so the pairs (65, 86) and (86, 65) get different
  // keys.
  return uint64_t(first) << 32 | second;
}

std::string Folder(std::string_view path) {
  const size_t slash = path.rfind('/');
  // The slash is kept so that a file name can be appended directly: "fonts/a.fnt" gives "fonts/",
  // and a bare "a.fnt" gives "".
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

const BitmapGlyph* BitmapFontData::FindGlyph(uint32_t codepoint) const {
  const auto found = glyphs.find(codepoint);
  return found == glyphs.end() ? nullptr : &found->second;
}

float BitmapFontData::Kerning(uint32_t first, uint32_t second) const {
  if (kerning.empty()) return 0;
  const auto found = kerning.find(PairKey(first, second));
  return found == kerning.end() ? 0 : found->second;
}

std::optional<BitmapFontData> ParseBitmapFont(std::string_view text, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  BitmapFontData font;
  bool haveCommon = false;
  int lineNumber = 0;
  std::istringstream lines{std::string(text)};
  for (std::string raw; std::getline(lines, raw);) {
    ++lineNumber;
    const FntLine line = SplitLine(raw);
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (line.tag == "info") {
      // The result may be ignored: a missing or bad size leaves 0, which lineHeight replaces at
      // the end.
      line.Number("size", &font.size);
    } else if (line.tag == "common") {
      float pages = 1;
      if (!line.Number("lineHeight", &font.lineHeight) || !line.Number("base", &font.base) ||
          font.lineHeight <= 0) {
        *error = where + "common needs a positive lineHeight and a base";
        return std::nullopt;
      }
      line.Number("pages", &pages);
      if (pages < 1 || pages > 64) {
        *error = where + "bad page count";
        return std::nullopt;
      }
      // A repeated common line resizes again: fewer pages drop file names, more pages add empty
      // ones. The checks after the loop catch what that breaks.
      font.pageFiles.resize(size_t(pages));
      haveCommon = true;
    } else if (line.tag == "page") {
      float id = -1;
      const auto file = line.values.find("file");
      // haveCommon comes first because pageFiles has no entries before a common line. The id is
      // tested for below 0 before its cast, since converting a negative float to an unsigned type
      // is undefined.
      if (!haveCommon || !line.Number("id", &id) || id < 0 || size_t(id) >= font.pageFiles.size() ||
          file == line.values.end() || file->second.empty()) {
        *error = where + "page without a declared id or a file";
        return std::nullopt;
      }
      font.pageFiles[size_t(id)] = file->second;
    } else if (line.tag == "char") {
      float id, x, y, w, h, xo = 0, yo = 0, adv = 0, page = 0;
      if (!line.Number("id", &id) || !line.Number("x", &x) || !line.Number("y", &y) ||
          !line.Number("width", &w) || !line.Number("height", &h) || id < 0 || w < 0 || h < 0 ||
          x < 0 || y < 0) {
        *error = where + "char needs id, x, y, width and height";
        return std::nullopt;
      }
      line.Number("xoffset", &xo);
      line.Number("yoffset", &yo);
      line.Number("xadvance", &adv);
      line.Number("page", &page);
      if (page < 0) {
        *error = where + "char on a negative page";
        return std::nullopt;
      }
      // A repeated id replaces the earlier glyph. The casts drop any fraction.
      font.glyphs[uint32_t(id)] = BitmapGlyph{{x, y, w, h}, xo, yo, adv, int(page)};
    } else if (line.tag == "kerning") {
      float first, second, amount;
      // An incomplete kerning line is skipped rather than failing the font, unlike a char line.
      if (line.Number("first", &first) && line.Number("second", &second) &&
          line.Number("amount", &amount) && first >= 0 && second >= 0) {
        font.kerning[PairKey(uint32_t(first), uint32_t(second))] = amount;
      }
    }
  }
  if (!haveCommon) {
    *error = "no common line";
    return std::nullopt;
  }
  // Checked once every line is read: a later common line may change the page count.
  for (const auto& [codepoint, glyph] : font.glyphs) {
    if (size_t(glyph.page) >= font.pageFiles.size()) {
      *error = "char " + std::to_string(codepoint) + " on an undeclared page";
      return std::nullopt;
    }
  }
  for (size_t i = 0; i < font.pageFiles.size(); ++i) {
    if (font.pageFiles[i].empty()) {
      *error = "page " + std::to_string(i) + " has no file";
      return std::nullopt;
    }
  }
  if (font.size <= 0) font.size = font.lineHeight;
  return font;
}

std::unordered_map<std::string, std::shared_ptr<BitmapFont>>& BitmapFont::Loaded() {
  static std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts;
  return fonts;
}

std::shared_ptr<BitmapFont> BitmapFont::Read(const std::string& path, std::string* error) {
  const auto text = FileUtils::ReadText(path);
  if (!text) {
    *error = "no such file";
    return nullptr;
  }
  auto data = ParseBitmapFont(*text, error);
  if (!data) return nullptr;
  auto font = std::make_shared<BitmapFont>();
  font->data_ = std::move(*data);
  for (const std::string& file : font->data_.pageFiles) {
    auto page = TextureCache::GetInstance().AddImage(Folder(path) + file);
    if (page == nullptr) {
      *error = "page image " + file + " is missing";
      return nullptr;
    }
    // Pages are added in the order of pageFiles, so a glyph's page number indexes pages_ directly.
    font->pages_.push_back(SpriteFrame::WholeTexture(std::move(page)));
  }
  if (!font->GlyphsFitPages()) {
    *error = "a glyph lies outside its page image";
    return nullptr;
  }
  font->MeasureInDesignUnits();
  return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::Load(std::string_view path) {
  const std::string key(path);
  auto& fonts = Loaded();
  if (auto found = fonts.find(key); found != fonts.end()) return found->second;
  std::string error;
  std::shared_ptr<BitmapFont> font = Read(key, &error);
  if (font == nullptr) Log("BitmapFont: cannot load %s: %s", key.c_str(), error.c_str());
  // A failure is stored as null too, so a broken path is neither read nor logged again on later
  // calls.
  fonts.emplace(key, font);
  return font;
}

void BitmapFont::ReadAllAgain() {
  for (auto& [path, font] : Loaded()) {
    // A font that failed at first stays null; only fonts that once loaded are read again.
    if (font == nullptr) continue;
    std::string error;
    std::shared_ptr<BitmapFont> fresh = Read(path, &error);
    if (fresh == nullptr) {
      Log("BitmapFont: cannot load %s: %s; the one shown stays", path.c_str(), error.c_str());
      continue;
    }
    // Only the contents move, so the map and all other holders keep the same object. Glyph
    // pointers from FindGlyph point into the old data and must not be kept across this.
    font->data_ = std::move(fresh->data_);
    font->pages_ = std::move(fresh->pages_);
  }
}

bool BitmapFont::GlyphsFitPages() const {
  for (const auto& [codepoint, glyph] : data_.glyphs) {
    // Both indexes hold because parsing refused glyphs on undeclared pages and Read added one page
    // per file. Parsing also refused negative x and y, so only the far edges need checking.
    const Texture& page = *pages_[size_t(glyph.page)]->GetTexture();
    if (glyph.rect.MaxX() > float(page.GetPixelsWide()) ||
        glyph.rect.MaxY() > float(page.GetPixelsHigh())) {
      return false;
    }
  }
  return true;
}

void BitmapFont::MeasureInDesignUnits() {
  // The first page's scale stands for the whole font. At scale 2, a lineHeight of 40 becomes 20
  // and a glyph 24 pixels wide becomes 12 units.
  const float s = pages_.empty() ? 1.0f : pages_.front()->GetTexture()->GetScale();
  if (s == 1.0f) return;
  data_.size /= s;
  data_.lineHeight /= s;
  data_.base /= s;
  for (auto& [codepoint, glyph] : data_.glyphs) {
    glyph.rect = Rect(glyph.rect.origin.x / s, glyph.rect.origin.y / s, glyph.rect.size.width / s,
                      glyph.rect.size.height / s);
    glyph.xOffset /= s;
    glyph.yOffset /= s;
    glyph.xAdvance /= s;
  }
  for (auto& [pair, amount] : data_.kerning) amount /= s;
}

const SpriteFrame* BitmapFont::GetPage(int page) const {
  return page >= 0 && size_t(page) < pages_.size() ? pages_[size_t(page)].Get() : nullptr;
}

}  // namespace tev
