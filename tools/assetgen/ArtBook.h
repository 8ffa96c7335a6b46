// The painters of every picture, by name. A painter draws into a transparent image of its
// own size in design units; pictures with words take the language. Painted at scale 1 a
// pixel is a design unit; at scale 2 the same vectors fill twice as many pixels each way.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/FrameList.h"

namespace assetgen {

struct Art {
  int width = 0;
  int height = 0;
  std::function<void(cairo_t*, Lang)> draw;
};

class ArtBook {
 public:
  void Add(const std::string& name, int width, int height, std::function<void(cairo_t*)> draw);
  void AddWords(const std::string& name, int width, int height,
                std::function<void(cairo_t*, Lang)> draw);
  const Art* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Art> arts_;
};

Surface Paint(const Art& art, Lang lang, int scale = 1);

}  // namespace assetgen
