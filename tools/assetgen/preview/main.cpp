// tevalon-assetpreview: review pictures of a generated assets folder, read back the way the
// game reads it (sheets through the engine's sheet reader, the skeleton through its
// skeleton reader, sounds decoded from their files), so what is reviewed is what the game
// will show and play.
//
//   tevalon-assetpreview --assets DIR --out DIR

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/render/SpriteSheet.h"
#include "tools/assetgen/FrameList.h"
#include "tools/assetgen/preview/Effects.h"
#include "tools/assetgen/preview/Screens.h"
#include "tools/assetgen/preview/Waveforms.h"

using namespace assetgen;

namespace {

// Every frame of every required sheet.
FrameImages LoadFrames(const std::string& assets, const std::vector<SheetSpec>& sheets) {
  FrameImages frames;
  for (const SheetSpec& spec : sheets) {
    std::ifstream in(assets + "/" + spec.plist, std::ios::binary);
    std::ostringstream xml;
    xml << in.rdbuf();
    std::string error;
    const auto sheet = tev::ParseSpriteSheet(xml.str(), &error);
    if (!sheet) throw std::runtime_error(spec.plist + ": " + error);
    const std::string folder = std::filesystem::path(spec.plist).parent_path().string();
    std::map<std::string, Surface> pages;  // by image name
    // Each frame copied out of its page: Cairo's sub-surfaces lose their offset when used
    // as a translated source.
    for (const tev::SheetFrame& f : sheet->frames) {
      auto page = pages.find(f.textureFileName);
      if (page == pages.end()) {
        page = pages
                   .emplace(f.textureFileName,
                            Surface(cairo_image_surface_create_from_png(
                                (assets + "/" + folder + "/" + f.textureFileName).c_str())))
                   .first;
      }
      Surface frame = NewImage(int(f.rect.size.width), int(f.rect.size.height));
      Context cr = NewContext(frame);
      cairo_set_source_surface(cr.get(), page->second.get(), -f.rect.origin.x, -f.rect.origin.y);
      cairo_paint(cr.get());
      frames[f.name] = std::move(frame);
    }
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--assets")) assets = argv[i + 1];
    if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
  }
  if (assets.empty() || out.empty()) {
    std::fprintf(stderr, "usage: tevalon-assetpreview --assets DIR --out DIR\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(out);
    const std::vector<SheetSpec> sheets = RequiredSheets();
    const FrameImages frames = LoadFrames(assets, sheets);
    WriteScreens(assets, out, sheets, frames);
    WriteEffects(assets, out);
    WriteWaveforms(assets, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetpreview: %s\n", e.what());
    return 1;
  }
  return 0;
}
