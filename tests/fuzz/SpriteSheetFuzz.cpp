// ".plist" sprite sheets: an accepted sheet has frames of a size that can be drawn.
#include <cmath>

#include "engine/render/SpriteSheet.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  std::string error;
  const auto sheet = tev::ParseSpriteSheet(fuzz::Text(data, size), &error);
  if (!sheet) return 0;
  for (const tev::SheetFrame& frame : sheet->frames) {
    if (!std::isfinite(frame.rect.size.width) || !std::isfinite(frame.rect.size.height) ||
        frame.rect.size.width < 0 || frame.rect.size.height < 0) {
      fuzz::Fail("a frame of an impossible size was accepted");
    }
  }
  return 0;
}
