/*
 * Lays the animations out as a contact sheet, one row for each required animation and eight cells
 * across from its start to its end. The atlas, the JSON and the page picture are loaded once; each
 * cell then evaluates the keys of every part at its own time and paints that part's atlas region.
 * Parts are painted in list order, so later ones cover earlier ones. An unreadable atlas or JSON,
 * a parse error, a missing animation or a failed write throws.
 */
#include "tools/assetgen/preview/Effects.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonTimeline.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/FrameList.h"

namespace assetgen {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("preview: cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

constexpr int kSamples = 8;
constexpr double kCell = 200;

}  // namespace

void WriteEffects(const std::string& assets, const std::string& folder) {
  tev::SkeletonData data;
  std::string error = tev::ParseSkeletonAtlas(Read(assets + "/spine/kalvex.atlas"), data.atlas);
  // Parts point to their picture by index into data.atlas.regions, so the JSON is parsed only once
  // the atlas is in.
  if (error.empty()) error = tev::ParseSkeletonJson(Read(assets + "/spine/kalvex.json"), data);
  if (!error.empty()) throw std::runtime_error("preview: skeleton: " + error);
  Surface page(
      cairo_image_surface_create_from_png((assets + "/spine/" + data.atlas.pageFile).c_str()));

  const std::vector<std::string> names = RequiredAnimations();
  Surface image = NewImage(int(kCell * kSamples), int(kCell * names.size()));
  Context cr = NewContext(image);
  for (size_t row = 0; row < names.size(); ++row) {
    const tev::SkeletonAnimationData* animation = data.FindAnimation(names[row]);
    if (!animation) throw std::runtime_error("preview: no animation " + names[row]);
    for (int sample = 0; sample < kSamples; ++sample) {
      const double x0 = sample * kCell, y0 = row * kCell;
      // Board-like cells for the board effects, the orange background for the others.
      cairo_rectangle(cr.get(), x0, y0, kCell, kCell);
      SetColor(cr.get(), (row + sample) % 2 ? Hex(0xf7e2b5) : palette::kBackground);
      cairo_fill(cr.get());
      // Dividing by kSamples - 1 puts the last cell exactly on the end: a duration of 0.7 gives 0,
      // 0.1 and so on up to 0.7.
      const float t = animation->duration * sample / (kSamples - 1);
      for (const tev::SkeletonPart& part : animation->parts) {
        const tev::SkeletonRegion& r = data.atlas.regions[part.region];
        const tev::SkeletonKey key = tev::EvaluateKeys(part.keys, t);
        // A zero scale would leave the Cairo context unusable; such parts show nothing.
        if (key.alpha <= 0 || key.scaleX == 0 || key.scaleY == 0) continue;
        cairo_save(cr.get());
        // Set before the part's transform, this clip stays a square on the page, so a part that
        // flies out of its cell cannot paint over the next one.
        cairo_rectangle(cr.get(), x0, y0, kCell, kCell);
        cairo_clip(cr.get());
        // Key positions count from the cell's centre with y up, while Cairo's y grows downwards,
        // hence the minus.
        cairo_translate(cr.get(), x0 + kCell / 2 + key.x, y0 + kCell / 2 - key.y);
        cairo_rotate(cr.get(), key.rotation * M_PI / 180);  // clockwise on screen
        cairo_scale(cr.get(), key.scaleX, key.scaleY);
        // The region's centre lands on the origin, so the part turns and scales about its middle.
        // The clip below hides the neighbouring regions of the page.
        cairo_set_source_surface(cr.get(), page.get(), -r.x - r.width / 2.0, -r.y - r.height / 2.0);
        cairo_rectangle(cr.get(), -r.width / 2.0, -r.height / 2.0, r.width, r.height);
        cairo_clip(cr.get());
        if (part.blend == tev::SkeletonBlend::Additive)
          cairo_set_operator(cr.get(), CAIRO_OPERATOR_ADD);
        cairo_paint_with_alpha(cr.get(), std::clamp(key.alpha, 0.0f, 1.0f));
        // Also drops the additive operator, which would otherwise brighten the next cell's
        // background instead of replacing it.
        cairo_restore(cr.get());
      }
    }
    cairo_move_to(cr.get(), 6, row * kCell + 16);
    cairo_set_font_size(cr.get(), 14);
    SetColor(cr.get(), palette::kOutline);
    cairo_show_text(cr.get(), names[row].c_str());
  }
  const std::string path = folder + "/effects.png";
  if (cairo_surface_write_to_png(image.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace assetgen
