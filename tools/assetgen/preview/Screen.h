// A review picture of one screen: frames placed the way the scenes place sprites (centred,
// y up, clockwise rotation), 9-slice frames, and labels in the generated bitmap fonts.
#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/preview/Screens.h"

namespace assetgen {

class Screen {
 public:
  // `assets` is the generated folder the bitmap fonts are read from.
  Screen(const FrameImages& frames, const std::string& assets, double width, double height);
  cairo_t* cr() { return cr_.get(); }
  const Surface& image() const { return image_; }

  void Put(const std::string& frame, double x, double y, double scale = 1, double rotation = 0,
           double alpha = 1, bool flipX = false);
  // A 9-slice frame of the given size, with the default thirds as caps.
  void PutSliced(const std::string& frame, double x, double y, double width, double height);
  // A system-font label (names, versions): approximated with the tool's own text.
  void Label(const std::string& text, double x, double y, double size);
  // A bitmap-font label centred on (x, y); size 0 keeps the font's own size.
  void Number(const std::string& fnt, const std::string& text, double x, double y, double size = 0);
  // A full-screen colour layer, like the popups' background tint.
  void Tint(Rgb color, double alpha);

 private:
  const FrameImages& frames_;
  std::string assets_;
  Surface image_;
  Context cr_;
  double width_, height_;
};

void WritePng(const Surface& image, const std::string& path);

}  // namespace assetgen
