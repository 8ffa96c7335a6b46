// Reading ".plist" sprite sheets: an XML property list whose root dict holds "frames" (frame
// name -> "frame", "offset", "rotated", "sourceColorRect", "sourceSize") and "metadata"
// ("format" 2, "textureFileName", "size"). A frame's own "textureFileName" puts it on an image
// of its own (a sheet of several pages, of which only those drawn need be in memory).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

namespace tev {

struct SheetFrame {
  std::string name;
  Rect rect;  // pixels, top-left origin, upright size
  bool rotated = false;
  Vec2 offset;
  Size sourceSize;
  std::string textureFileName;  // its image: its own, else the sheet's
};

struct SpriteSheet {
  std::string textureFileName;  // as written, relative to the plist's folder
  Size size;
  std::vector<SheetFrame> frames;
};

// The whole sheet, or empty with `error` set when anything in it is malformed: a broken sheet
// adds nothing rather than half of its frames.
std::optional<SpriteSheet> ParseSpriteSheet(std::string_view xml, std::string* error);

}  // namespace tev
