/*
 * Reads the generated assets and turns packed sheets back into single pictures that tests can
 * inspect. Sheet parses a plist and decodes its pages into a cache shared by the whole process,
 * and FramePixels searches those sheets and copies one frame into a surface the caller owns.
 * Failures come back as null, an empty optional or a sheet without frames, so callers have to
 * check.
 */
#include "tests/tools/assetgen/AssetFiles.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/assetgen/FrameList.h"

namespace assettest {

std::string AssetPath(const std::string& relative) {
  return std::string(TEVALON_BINARY_DIR) + "/assets/" + relative;
}

std::optional<std::string> ReadAsset(const std::string& relative) {
  std::ifstream in(AssetPath(relative), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Image LoadPng(const std::string& relative) {
  Image image(cairo_image_surface_create_from_png(AssetPath(relative).c_str()));
  // On failure cairo returns an error surface, not a null pointer, so only the status tells.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return image;
}

const LoadedSheet& Sheet(const std::string& plist) {
  // Map entries never move, so returned references stay valid while other sheets are added. A
  // failed load is cached too and not tried again.
  static std::map<std::string, LoadedSheet> cache;
  auto found = cache.find(plist);
  if (found != cache.end()) return found->second;
  LoadedSheet loaded;
  const auto xml = ReadAsset(plist);
  std::string error;
  if (xml) {
    if (auto sheet = tev::ParseSpriteSheet(*xml, &error)) loaded.sheet = std::move(*sheet);
  }
  // Page names are relative to the plist: "side/a.plist" gives "side/", and a name without a slash
  // gives an empty folder.
  const std::string folder = plist.substr(0, plist.rfind('/') + 1);
  if (!loaded.sheet.textureFileName.empty()) {
    loaded.pages[loaded.sheet.textureFileName] = LoadPng(folder + loaded.sheet.textureFileName);
  }
  for (const tev::SheetFrame& f : loaded.sheet.frames) {
    if (loaded.pages.count(f.textureFileName) == 0) {
      loaded.pages[f.textureFileName] = LoadPng(folder + f.textureFileName);
    }
  }
  return cache.emplace(plist, std::move(loaded)).first->second;
}

cairo_surface_t* LoadedSheet::PageOf(const tev::SheetFrame& frame) const {
  // A page that is listed but failed to decode is also null here.
  const auto found = pages.find(frame.textureFileName);
  return found == pages.end() ? nullptr : found->second.get();
}

Image FramePixels(const std::string& frame) {
  for (const assetgen::SheetSpec& spec : assetgen::RequiredSheets()) {
    const LoadedSheet& loaded = Sheet(spec.plist);
    for (const tev::SheetFrame& f : loaded.sheet.frames) {
      // A frame whose page did not load is passed over, and the search goes on.
      if (f.name != frame || loaded.PageOf(f) == nullptr) continue;
      const int w = static_cast<int>(f.rect.size.width), h = static_cast<int>(f.rect.size.height);
      Image out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
      cairo_t* cr = cairo_create(out.get());
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      // Shifts the page so the frame's corner lands on (0,0): for a frame at (200,50) the page is
      // drawn at (-200,-50), and the surface's size cuts off the rest.
      cairo_set_source_surface(cr, loaded.PageOf(f), -f.rect.origin.x, -f.rect.origin.y);
      cairo_paint(cr);
      cairo_destroy(cr);
      cairo_surface_flush(out.get());
      return out;
    }
  }
  return nullptr;
}

}  // namespace assettest
