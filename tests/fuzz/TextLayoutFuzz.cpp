// Breaking texts into lines, as wrapping labels do with toasts and names from the host. Byte 0
// picks the width; the rest is the text. Each character measures like a glyph of a font:
// East Asian ones twice as wide as the others.
#include <string_view>

#include "engine/render/TextLayout.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

float Measure(std::u32string_view line) {
  float width = 0;
  for (char32_t c : line) width += c >= 0x2E80 ? 24.0f : c == U' ' ? 6.0f : 12.0f;
  return width;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  if (size == 0) return 0;
  const float width = float(data[0]) * 4.0f;  // 0: no wrapping
  const std::u32string text = tev::DecodeUtf8(fuzz::Text(data + 1, size - 1));
  const auto lines = tev::BreakLines(text, width, Measure);
  size_t kept = 0;
  for (const std::u32string& line : lines) kept += line.size();
  if (kept > text.size()) fuzz::Fail("lines hold more characters than the text");
  if (tev::DecodeUtf8(tev::EncodeUtf8(text)) != text) fuzz::Fail("UTF-8 does not round-trip");
  return 0;
}
