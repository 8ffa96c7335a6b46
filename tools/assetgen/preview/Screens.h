// Review pictures of the generated sheets: each sheet's frames on the game's background with
// their names, the worker's animations, and mock-ups of the screens laid out at the
// positions the scenes use.
#pragma once

#include <map>
#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/FrameList.h"

namespace assetgen {

using FrameImages = std::map<std::string, Surface>;  // by frame name

// `assets` is the generated folder, for the bitmap fonts of the labels.
void WriteScreens(const std::string& assets, const std::string& folder,
                  const std::vector<SheetSpec>& sheets, const FrameImages& frames);

}  // namespace assetgen
