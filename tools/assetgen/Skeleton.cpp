/*
 * Paints the effect regions, packs them into one page image and writes the text files that
 * describe them. WriteSkeleton takes the regions from SkeletonRegions, has PackAndWriteImage place
 * them and turns the returned positions into the atlas. The animation parts refer to regions by
 * name, so a region renamed in one place must be renamed in the other.
 */
#include "tools/assetgen/Skeleton.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/FrameList.h"
#include "tools/assetgen/SheetWriter.h"
#include "tools/assetgen/SkeletonParts.h"

namespace assetgen {
namespace {

// Keeps four significant digits: 12.3456 becomes 12.35. Magnitudes below 1e-9 print as 0, which
// removes rounding residue such as 70 * cos(pi / 2), about 4e-15.
std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", std::abs(v) < 1e-9 ? 0.0 : v);
  return buffer;
}

// Names are inserted without escaping, so they must not hold quotes or backslashes. Commas go only
// between elements, since JSON allows none after the last.
std::string Json(const std::vector<SkeletonAnimation>& animations) {
  std::string out =
      "{\"skeleton\":\"kalvex\",\"version\":1,\"atlas\":\"kalvex.atlas\",\"animations\":{\n";
  for (size_t i = 0; i < animations.size(); ++i) {
    const SkeletonAnimation& a = animations[i];
    out += " \"" + a.name + "\":{\"duration\":" + Number(a.duration) + ",\"parts\":[\n";
    for (size_t p = 0; p < a.parts.size(); ++p) {
      const SkeletonPart& part = a.parts[p];
      out += "  {\"region\":\"" + part.region + "\",\"blend\":\"" +
             (part.additive ? "additive" : "normal") + "\",\"keys\":[";
      for (size_t k = 0; k < part.keys.size(); ++k) {
        const SkeletonKey& key = part.keys[k];
        out += (k ? "," : "") + std::string("{\"t\":") + Number(key.t) + ",\"x\":" + Number(key.x) +
               ",\"y\":" + Number(key.y) + ",\"rotation\":" + Number(key.rotation) +
               ",\"scaleX\":" + Number(key.scaleX) + ",\"scaleY\":" + Number(key.scaleY) +
               ",\"alpha\":" + Number(key.alpha) + "}";
      }
      out += std::string("]}") + (p + 1 < a.parts.size() ? "," : "") + "\n";
    }
    out += std::string(" ]}") + (i + 1 < animations.size() ? "," : "") + "\n";
  }
  out += "}}\n";
  return out;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A failed open also leaves the stream in an error state, so this check catches it too.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteSkeleton(const std::string& root, const ArtBook& book, int scale) {
  const std::vector<SkeletonRegion> regions = SkeletonRegions(book);
  std::vector<std::string> names;
  std::vector<Surface> images;
  for (const SkeletonRegion& r : regions) {
    names.push_back(r.name);
    images.push_back(
        Paint(Art{r.width, r.height, [&r](cairo_t* cr, Lang) { r.draw(cr); }}, Lang::English,
              scale));
  }
  std::vector<const Surface*> frames;
  // Pointers are taken in a second loop because growing images would move its elements and leave
  // earlier pointers dangling.
  for (const Surface& image : images) frames.push_back(&image);
  const std::filesystem::path folder = std::filesystem::path(root) / "spine";
  std::filesystem::create_directories(folder);

  const PackedSheet packed = PackAndWriteImage(names, frames, (folder / "kalvex.png").string());
  std::string atlas = "# regions of kalvex.png: region NAME X Y W H\nkalvex.png\n";
  for (const PackedFrame& f : packed.frames) {
    atlas += "region " + f.name + " " + std::to_string(f.x) + " " + std::to_string(f.y) + " " +
             std::to_string(f.width) + " " + std::to_string(f.height) + "\n";
  }
  WriteText(folder / "kalvex.atlas", atlas);
  if (scale != 1) return;

  const std::vector<SkeletonAnimation> animations = SkeletonAnimations();
  // Runs before the JSON is written, so a missing animation throws without touching kalvex.json,
  // though the atlas and its page are already written.
  for (const std::string& required : RequiredAnimations()) {
    bool found = false;
    for (const SkeletonAnimation& a : animations) found = found || a.name == required;
    if (!found) throw std::runtime_error("the skeleton lacks animation " + required);
  }
  WriteText(folder / "kalvex.json", Json(animations));
}

}  // namespace assetgen
