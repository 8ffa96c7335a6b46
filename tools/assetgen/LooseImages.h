// Pictures the game opens as files rather than sheet frames ("etc/logo.png",
// "etc/cross_close.webp"), written as PNG or lossless WebP by their extension.
#pragma once

#include <string>

#include "tools/assetgen/ArtBook.h"

namespace assetgen {

// Paints the picture of that name from `book` and writes `<root>/<path>`.
void WriteLooseImage(const std::string& root, const std::string& path, const ArtBook& book,
                     int scale = 1);

// Writes an image as PNG or, for a ".webp" path, as lossless WebP.
void WriteImageFile(const Surface& image, const std::string& path);

}  // namespace assetgen
