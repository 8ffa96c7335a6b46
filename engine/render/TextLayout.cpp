#include "engine/render/TextLayout.h"

#include <algorithm>

namespace tev {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces between words: a line may break between any two of them.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, kana, ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x0E00 && c <= 0x0E7F);    // Thai
}

// Marks that belong to the character before them; a line never starts with one.
bool IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) ||
         (c >= 0x0E31 && c <= 0x0E3A && c != 0x0E32 && c != 0x0E33) ||
         (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0900 && c <= 0x0903) ||
         (c >= 0x093A && c <= 0x094F) || (c >= 0x0951 && c <= 0x0957) || c == 0x0962 ||
         c == 0x0963 || c == 0x200D || c == 0x200C;
}

// Tokens that wrapping keeps whole: a word with its trailing spaces, or one character of a
// script that breaks anywhere.
std::vector<std::u32string_view> Tokens(std::u32string_view line) {
  std::vector<std::u32string_view> tokens;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const bool lastChar = i + 1 == line.size();
    const char32_t next = lastChar ? 0 : line[i + 1];
    const bool breakAfter =
        lastChar || (IsSpace(line[i]) && !IsSpace(next)) ||
        ((BreaksAnywhere(line[i]) || BreaksAnywhere(next)) && !IsSpace(next) && !IsCombining(next));
    if (breakAfter) {
      tokens.push_back(line.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  return tokens;
}

std::u32string_view TrimTrailingSpaces(std::u32string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

using Measure = std::function<float(std::u32string_view)>;

// The length of the longest start of `s` that measures at most `maxWidth` (widths grow with
// length). Doubling, then halving, never measures more than twice what fits, so wrapping a
// long text costs time in proportion to its length, not to its length squared.
size_t FitLength(std::u32string_view s, float maxWidth, const Measure& measure) {
  size_t fits = 0;                // a length that fits
  size_t tooLong = s.size() + 1;  // a length that does not, or past the end
  for (size_t probe = 1; fits < s.size(); probe = std::min(2 * probe, s.size())) {
    if (measure(s.substr(0, probe)) > maxWidth) {
      tooLong = probe;
      break;
    }
    fits = probe;
  }
  while (tooLong - fits > 1) {
    const size_t middle = fits + (tooLong - fits) / 2;
    (measure(s.substr(0, middle)) <= maxWidth ? fits : tooLong) = middle;
  }
  return fits;
}

// Greedy: each line takes the whole tokens that fit; a first token that alone is wider than
// the line is split between characters, never before a combining mark.
void WrapLine(std::u32string_view line, float maxWidth, const Measure& measure,
              std::vector<std::u32string>& out) {
  const std::vector<std::u32string_view> tokens = Tokens(line);
  const auto endOf = [&](size_t token) {
    return size_t(tokens[token].data() + tokens[token].size() - line.data());
  };
  size_t token = 0;  // the token the line starts in
  size_t start = 0;  // where the line starts
  while (token < tokens.size()) {
    const std::u32string_view rest = line.substr(start);
    const size_t fit = FitLength(rest, maxWidth, measure);
    size_t end = start;
    while (token < tokens.size() &&
           TrimTrailingSpaces(line.substr(start, endOf(token) - start)).size() <= fit) {
      end = endOf(token++);
    }
    if (end > start) {
      out.emplace_back(TrimTrailingSpaces(line.substr(start, end - start)));
      start = end;
      continue;
    }
    const size_t tokenLength = endOf(token) - start;
    size_t cut = std::max<size_t>(fit, 1);
    while (cut < tokenLength && IsCombining(rest[cut])) ++cut;
    if (cut >= TrimTrailingSpaces(rest.substr(0, tokenLength)).size()) {
      // Too wide by its marks or its only character: it keeps a line of its own.
      out.emplace_back(TrimTrailingSpaces(rest.substr(0, tokenLength)));
      start = endOf(token++);
    } else {
      out.emplace_back(rest.substr(0, cut));
      start += cut;
    }
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int length = b < 0x80           ? 1
                 : (b >> 5) == 0x6  ? 2
                 : (b >> 4) == 0xE  ? 3
                 : (b >> 3) == 0x1E ? 4
                                    : 0;
    if (length == 0 || i + size_t(length) > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + size_t(k)]);
      if ((cont & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (cont & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(c);
    i += size_t(length);
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (c >> 18)));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::vector<std::u32string> BreakLines(std::u32string_view text, float maxWidth,
                                       const std::function<float(std::u32string_view)>& measure) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(U'\n', start);
    const std::u32string_view line = text.substr(
        start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start);
    if (maxWidth > 0 && !line.empty()) {
      WrapLine(line, maxWidth, measure, lines);
    } else {
      lines.emplace_back(line);
    }
    if (end == std::u32string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

float AlignedX(TextHAlignment alignment, float lineWidth, float areaWidth) {
  switch (alignment) {
    case TextHAlignment::Left:
      return 0;
    case TextHAlignment::Center:
      return (areaWidth - lineWidth) * 0.5f;
    case TextHAlignment::Right:
      return areaWidth - lineWidth;
  }
  return 0;
}

float AlignedTop(TextVAlignment alignment, float blockHeight, float areaHeight) {
  switch (alignment) {
    case TextVAlignment::Top:
      return 0;
    case TextVAlignment::Center:
      return (areaHeight - blockHeight) * 0.5f;
    case TextVAlignment::Bottom:
      return areaHeight - blockHeight;
  }
  return 0;
}

}  // namespace tev
