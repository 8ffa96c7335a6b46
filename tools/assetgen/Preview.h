// Review pictures of the generated art: each sheet's frames on the game's background with
// their names, the worker's animations, and mock-ups of the game, main and result screens
// laid out at the positions the scenes use. Written by `tevalon-assetgen --preview DIR`.
#pragma once

#include <map>
#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/FrameList.h"

namespace assetgen {

using FrameImages = std::map<std::string, const Surface*>;  // by frame name

void WritePreviews(const std::string& folder, const std::vector<SheetSpec>& sheets,
                   const FrameImages& frames);

}  // namespace assetgen
