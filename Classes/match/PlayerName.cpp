#include "match/PlayerName.h"

#include <cstdint>
#include <optional>

#include "match/UnicodeRanges.h"

namespace tev::names {

namespace {

// The code point starting at `text[*at]`, moving `*at` past it; nothing, moving past one
// byte, for a byte sequence that is not UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> NextCodePoint(std::string_view text, size_t* at) {
  const auto byte = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(*at);
  int extra = 0;
  char32_t point = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ++*at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, point = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, point = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, point = lead & 0x07, least = 0x10000;
  } else {
    ++*at;
    return std::nullopt;
  }
  if (text.size() - *at - 1 < size_t(extra)) {
    ++*at;
    return std::nullopt;
  }
  for (int i = 1; i <= extra; ++i) {
    const uint8_t next = byte(*at + size_t(i));
    if ((next & 0xC0) != 0x80) {
      ++*at;
      return std::nullopt;
    }
    point = point << 6 | (next & 0x3F);
  }
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    ++*at;
    return std::nullopt;
  }
  *at += size_t(extra) + 1;
  return point;
}

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(char(c));
  } else if (c < 0x800) {
    out->push_back(char(0xC0 | (c >> 6)));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(char(0xE0 | (c >> 12)));
    out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else {
    out->push_back(char(0xF0 | (c >> 18)));
    out->push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  }
}

// Walks a name through the rule once. Refused characters are skipped and counted, so the one
// walk both judges a name and cleans it.
struct Walk {
  std::string kept;
  bool refused = false;
};

Walk WalkName(std::string_view name) {
  Walk walk;
  size_t characters = 0;
  int marks = 0;
  bool base = false;          // the last kept character can carry marks
  bool spacePending = false;  // a space between words, kept once a word follows
  for (size_t at = 0; at < name.size();) {
    const std::optional<char32_t> c = NextCodePoint(name, &at);
    if (!c || *c == '|') {
      walk.refused = true;
      continue;
    }
    if (*c == ' ') {
      // Only single spaces between words.
      walk.refused |= characters == 0 || spacePending;
      spacePending = characters > 0;
      base = false;
      continue;
    }
    if (IsHidden(*c)) {
      walk.refused = true;
      continue;
    }
    const bool mark = IsMark(*c);
    if (mark && (!base || marks == kNameMaxMarks)) {
      walk.refused = true;
      continue;
    }
    const size_t needed = characters + (spacePending ? 1 : 0) + 1;
    if (needed > kNameMaxCharacters) {
      walk.refused = true;
      break;
    }
    if (spacePending) walk.kept.push_back(' ');
    spacePending = false;
    AppendUtf8(*c, &walk.kept);
    characters = needed;
    marks = mark ? marks + 1 : 0;
    base = true;
  }
  walk.refused |= spacePending || characters == 0;
  return walk;
}

}  // namespace

bool IsReadableName(std::string_view name) {
  return !WalkName(name).refused;
}

std::string ReadableName(std::string_view name) {
  return WalkName(name).kept;
}

}  // namespace tev::names
