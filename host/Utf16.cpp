#include "host/Utf16.h"

#include <cstdint>

namespace tev::host {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The code point of the well-formed sequence at `text[at]` and its length; 0 for none.
size_t DecodeOne(std::string_view text, size_t at, uint32_t* codePoint) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) {
    *codePoint = lead;
    return 1;
  }
  if (lead == 0xC0 && text.size() - at >= 2 && byte(1) == 0x80) {  // modified UTF-8's zero
    *codePoint = 0;
    return 2;
  }
  size_t length;
  uint32_t value;
  uint32_t lowest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    value = value << 6 | (byte(i) & 0x3Fu);
  }
  // Surrogates stay: modified UTF-8 from the VM writes characters above U+FFFF as two of
  // them, and they pass through to UTF-16 unchanged.
  if (value < lowest || value > 0x10FFFF) return 0;
  *codePoint = value;
  return length;
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    uint32_t codePoint = 0;
    const size_t length = DecodeOne(text, at, &codePoint);
    if (length == 0) {
      out.push_back(kReplacement);
      ++at;
      continue;
    }
    at += length;
    if (codePoint < 0x10000) {
      out.push_back(static_cast<char16_t>(codePoint));
    } else {
      codePoint -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    }
  }
  return out;
}

}  // namespace tev::host
