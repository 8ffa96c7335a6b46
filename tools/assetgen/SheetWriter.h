// Packs rendered frames into one sheet image and writes it with its ".plist" frame list.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

struct PackedFrame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

struct PackedSheet {
  int width = 0, height = 0;
  std::vector<PackedFrame> frames;  // in the order of the input
};

// Packs the frames into one image written as PNG at `imagePath` (skyline, bottom-left
// first, with 2 pixels of each frame's edge repeated around it so filtered sampling at an
// edge never picks up a neighbour); answers where each frame went.
PackedSheet PackAndWriteImage(const std::vector<std::string>& names,
                              const std::vector<const Surface*>& frames,
                              const std::string& imagePath);

// Writes `<root>/<plist>` and its images beside it: frame i is packed on `pages[i]`. The
// sheet's own image is `image` (its size in the metadata); a frame on another page names its
// image.
void WriteSheet(const std::string& root, const std::string& plist, const std::string& image,
                const std::vector<std::string>& pages, const std::vector<std::string>& names,
                const std::vector<const Surface*>& frames);

}  // namespace assetgen
