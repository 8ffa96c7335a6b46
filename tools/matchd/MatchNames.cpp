/*
 * Screens flags and player names, replacing those that fail. A flag must be in MetaInfo's country
 * list, or it becomes kNoFlag. A name is decoded as UTF-8 one code point at a time, and a refused
 * one gives way to a random listed name with a number after it.
 */
#include "matchd/MatchNames.h"

#include <algorithm>
#include <cstdint>

#include "state/MetaInfo.h"

namespace tev::match {

namespace {

// The code point starting at `text[*at]`, moving `*at` past it; -1 for a byte sequence that
// is not UTF-8 (overlong forms and surrogates included).
int32_t NextCodePoint(const std::string& text, size_t* at) {
  const auto byte = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(*at);
  int extra = 0;
  int32_t point = 0;
  int32_t least = 0;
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
    return -1;
  }
  // Counts the bytes left after the lead; *at must lie inside the text, or the subtraction would
  // wrap.
  if (text.size() - *at - 1 < size_t(extra)) return -1;
  for (int i = 1; i <= extra; ++i) {
    const uint8_t next = byte(*at + size_t(i));
    if ((next & 0xC0) != 0x80) return -1;
    point = point << 6 | (next & 0x3F);
  }
  // The bytes C0 80 decode to 0, below the least value 0x80 for two bytes, so they are refused as
  // overlong.
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return -1;
  *at += size_t(extra) + 1;
  return point;
}

bool IsControl(int32_t point) {
  return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

}  // namespace

std::string CheckFlag(const std::string& flag) {
  const std::vector<std::string>& codes = MetaInfo::GetInstance()->countryCodeList;
  return std::find(codes.begin(), codes.end(), flag) != codes.end() ? flag : kNoFlag;
}

bool IsShowableName(const std::string& name) {
  size_t characters = 0;
  // Only a successful decode moves `at`, so a -1 has to end the loop.
  for (size_t at = 0; at < name.size();) {
    const int32_t point = NextCodePoint(name, &at);
    if (point < 0 || point == '|' || IsControl(point)) return false;
    if (++characters > kNameMaxCharacters) return false;
  }
  return characters > 0;
}

std::string MakeUpName(std::mt19937& random) {
  const MetaInfo* meta = MetaInfo::GetInstance();
  const std::vector<std::string>& names = meta->multiFakeNameList;
  // Both bounds are inclusive, hence the - 1; the list must not be empty.
  std::uniform_int_distribution<size_t> pick(0, names.size() - 1);
  std::uniform_int_distribution<int> number(0, meta->multiFakeNameNumberMax);
  const std::string& first = names[pick(random)];
  return first + std::to_string(number(random));
}

std::string CheckName(const std::string& name, std::mt19937& random) {
  return IsShowableName(name) ? name : MakeUpName(random);
}

}  // namespace tev::match
