/*
 * Keeps painters by picture name in one map, where both ways of adding end, so a name can be taken
 * only once whether or not the picture has words; Paint then runs a painter found there on a fresh
 * image.
 */
#include "tools/assetgen/ArtBook.h"

#include <stdexcept>

namespace assetgen {

void ArtBook::Add(const std::string& name, int width, int height,
                  std::function<void(cairo_t*)> draw) {
  AddWords(name, width, height, [draw](cairo_t* cr, Lang) { draw(cr); });
}

void ArtBook::AddWords(const std::string& name, int width, int height,
                       std::function<void(cairo_t*, Lang)> draw) {
  if (!arts_.emplace(name, Art{width, height, std::move(draw)}).second) {
    throw std::logic_error("two painters for " + name);
  }
}

const Art* ArtBook::Find(const std::string& name) const {
  auto it = arts_.find(name);
  return it == arts_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtBook::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : arts_) names.push_back(entry.first);
  return names;
}

Surface Paint(const Art& art, Lang lang, int scale) {
  Surface image = NewImage(art.width * scale, art.height * scale);
  {
    // The context is gone when this block ends, so drawing is over before the surface is flushed
    // and returned.
    Context cr = NewContext(image);
    cairo_scale(cr.get(), scale, scale);
    art.draw(cr.get(), lang);
  }
  cairo_surface_flush(image.get());
  return image;
}

}  // namespace assetgen
