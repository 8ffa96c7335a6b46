/*
 * Renders a label into one white texture whose alpha is the glyph coverage. The text is decoded
 * and broken into lines, each line is split into runs of one font and one script, and the runs are
 * measured, aligned and composed onto a single surface. RunSplitter serves both the line breaking
 * and the final layout, so both work from the same run widths. Fonts come from the shared
 * SystemFonts cache and are not closed here.
 */
#include "engine/render/SystemText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/SystemFonts.h"

namespace tev {

namespace {

// A stretch of text that is shaped and drawn in one call, with one font and one script.
struct Run {
  TTF_Font* font;
  const char* script;  // ISO 15924 tag: the shaper needs it for Devanagari and Thai
  std::string utf8;
};

// Covers both control ranges and DEL. Such characters are dropped by Split without counting as
// missing glyphs.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The script of a letter; null for characters every script shares (spaces, digits,
// punctuation), which join the run they are in.
const char* ScriptOf(char32_t c) {
  // Setting bit 0x20 folds upper case onto lower: 'G' (0x47) becomes 'g' (0x67), while '[' becomes
  // '{' and falls outside the letters.
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? "Latn" : nullptr;
  if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
  if (c >= 0x0900 && c <= 0x097F) return "Deva";
  if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
      (c >= 0xAC00 && c <= 0xD7AF)) {
    return "Hang";
  }
  if (c >= 0x3040 && c <= 0x309F) return "Hira";
  if (c >= 0x30A0 && c <= 0x30FF) return "Kana";
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return "Hani";
  if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
      (c >= 0xFF00 && c <= 0xFFEF) || c == 0x200C || c == 0x200D) {
    return nullptr;
  }
  // Anything not listed, such as accented Latin letters, is treated as Latin.
  return "Latn";
}

int TextWidth(const Run& run) {
  int w = 0;
  // The script is a setting of the font, and runs share fonts, so it is set before measuring. A
  // run that cannot be measured counts as 0 wide.
  TTF_SetFontScriptName(run.font, run.script);
  return TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, nullptr) == 0 ? w : 0;
}

class RunSplitter {
 public:
  // Rounded to whole pixels and at least 1, so 23.6 opens at 24 and 0.3 at 1.
  RunSplitter(const SystemTextStyle& style)
      : family_(style.fontName), pixelSize_(std::max(1, int(std::lround(style.fontSize)))) {}

  // Characters without a face or an opened font are left out and counted in `missing` when it is
  // given. The count is added to, not reset, so one counter can span several lines.
  std::vector<Run> Split(std::u32string_view text, int* missing) {
    std::vector<Run> runs;
    const SystemFonts::Face* face = nullptr;
    for (char32_t c : text) {
      if (IsControl(c)) continue;
      const SystemFonts::Face* next = SystemFonts::GetInstance().FaceFor(c, family_, face);
      if (next == nullptr) {
        if (missing != nullptr) ++*missing;
        continue;
      }
      TTF_Font* font = SystemFonts::GetInstance().Open(*next, pixelSize_);
      if (font == nullptr) {
        if (missing != nullptr) ++*missing;
        continue;
      }
      const char* script = ScriptOf(c);
      // A shared character joins whatever run is open if the font agrees: "Hello 12" in one font
      // is a single run. A script change starts a new run even within the same font.
      const bool joins = !runs.empty() && runs.back().font == font &&
                         (script == nullptr || std::strcmp(script, runs.back().script) == 0);
      // With no letter yet to go by, leading digits or punctuation start as Latin, so a Thai
      // letter after "3 " opens a second run.
      if (!joins) runs.push_back({font, script != nullptr ? script : "Latn", {}});
      runs.back().utf8 += EncodeUtf8(std::u32string_view(&c, 1));
      // Moves on only for characters that were kept, so a missing one does not disturb the choice
      // for the next.
      face = next;
    }
    return runs;
  }

  // Passes no counter, because line breaking may measure the same text repeatedly; missing glyphs
  // are counted once, in the final layout.
  float Measure(std::u32string_view text) {
    int total = 0;
    for (const Run& run : Split(text, nullptr)) total += TextWidth(run);
    return float(total);
  }

  // The font that has 'A' in the label's family sets the line metrics for the whole label,
  // whatever fonts its lines use.
  TTF_Font* Primary() {
    const SystemFonts::Face* face = SystemFonts::GetInstance().FaceFor(U'A', family_, nullptr);
    return face != nullptr ? SystemFonts::GetInstance().Open(*face, pixelSize_) : nullptr;
  }

  int PixelSize() const { return pixelSize_; }

 private:
  std::string family_;
  int pixelSize_;
};

// Glyph coverage goes in as alpha, keeping the stronger where runs overlap; colour stays white.
void Compose(SDL_Surface* target, SDL_Surface* glyphs, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return;
  for (int row = 0; row < rgba->h; ++row) {
    const int ty = y + row;
    // Fixed dimensions can be smaller than the text, so rows and columns outside the target are
    // cut off.
    if (ty < 0 || ty >= target->h) continue;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
    auto* dst = static_cast<uint8_t*>(target->pixels) + ty * target->pitch;
    for (int col = 0; col < rgba->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= target->w) continue;
      // RGBA32 is defined by byte order in memory, so alpha is the fourth byte on any platform.
      uint8_t& alpha = dst[tx * 4 + 3];
      alpha = std::max(alpha, src[col * 4 + 3]);
    }
  }
  SDL_FreeSurface(rgba);
}

}  // namespace

// The size is filled in even when no texture is made, so a blank label still takes up its space.
SystemTextImage RenderSystemText(std::string_view utf8, const SystemTextStyle& style) {
  SystemTextImage image;
  RunSplitter splitter(style);
  const std::u32string text = DecodeUtf8(utf8);
  const auto lines = BreakLines(text, style.dimensions.width,
                                [&](std::u32string_view s) { return splitter.Measure(s); });

  TTF_Font* primary = splitter.Primary();
  // Without a primary font the metrics are estimated: 20 pixels gives a line skip of 24 and an
  // ascent of 20.
  const int lineSkip = primary != nullptr ? TTF_FontLineSkip(primary)
                                          : int(std::lround(splitter.PixelSize() * 1.2f));
  const int ascent = primary != nullptr ? TTF_FontAscent(primary) : splitter.PixelSize();

  struct Line {
    std::vector<Run> runs;
    int width = 0;
  };
  std::vector<Line> laid;
  int widest = 0;
  for (const auto& text32 : lines) {
    Line line;
    line.runs = splitter.Split(text32, &image.missingGlyphs);
    for (const Run& run : line.runs) line.width += TextWidth(run);
    widest = std::max(widest, line.width);
    laid.push_back(std::move(line));
  }

  const int blockHeight = int(laid.size()) * lineSkip;
  // A positive dimension is taken as given and the other is measured: three lines with a skip of
  // 24 make a height of 72.
  image.size = {style.dimensions.width > 0 ? style.dimensions.width : float(widest),
                style.dimensions.height > 0 ? style.dimensions.height : float(blockHeight)};
  if (widest == 0) return image;

  // Rounded up so that a fractional size keeps its last partial pixel: 100.5 needs 101 columns.
  const int w = std::max(1, int(std::ceil(image.size.width)));
  const int h = std::max(1, int(std::ceil(image.size.height)));
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (target == nullptr) return image;
  // Compose writes alpha only, so the white has to be here beforehand or the glyphs would not come
  // out white.
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));

  const float top = AlignedTop(style.vAlignment, float(blockHeight), image.size.height);
  for (size_t i = 0; i < laid.size(); ++i) {
    float x = AlignedX(style.hAlignment, float(laid[i].width), image.size.width);
    const float lineTop = top + float(i) * float(lineSkip);
    for (const Run& run : laid[i].runs) {
      SDL_Surface* glyphs =
          TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), {255, 255, 255, 255});
      if (glyphs == nullptr) continue;
      // Puts runs of different fonts on one baseline: with a primary ascent of 30, a run whose
      // ascent is 26 starts 4 pixels lower.
      const int runTop = int(std::lround(lineTop)) + ascent - TTF_FontAscent(run.font);
      Compose(target, glyphs, int(std::lround(x)), runTop);
      // Advances by the width actually rendered. `x` stays fractional and is rounded only when a
      // run is placed, so rounding errors do not add up.
      x += float(glyphs->w);
      SDL_FreeSurface(glyphs);
    }
  }
  image.texture = Texture::FromSurface(target);
  return image;
}

}  // namespace tev
