// Access to the generated assets folder (build/assets) for the asset tests.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/SpriteSheet.h"

namespace assettest {

// Absolute path of a file of the generated assets folder.
std::string AssetPath(const std::string& relative);
std::optional<std::string> ReadAsset(const std::string& relative);

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Image = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A PNG of the assets folder, or null.
Image LoadPng(const std::string& relative);

// A parsed sheet and its decoded images, loaded once per sheet.
struct LoadedSheet {
  tev::SpriteSheet sheet;
  std::map<std::string, Image> pages;  // by name; the sheet's own among them
  // The image `frame` lies on, or null.
  cairo_surface_t* PageOf(const tev::SheetFrame& frame) const;
};
const LoadedSheet& Sheet(const std::string& plist);

// The pixels of one frame, looked up in every required sheet; null when there is none.
Image FramePixels(const std::string& frame);

}  // namespace assettest
