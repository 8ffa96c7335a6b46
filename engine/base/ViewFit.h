// Where the design area lands on a frame of pixels. A phone's portrait screen takes it
// stretched edge to edge (ExactFit); a desktop window or a landscape monitor is not that
// screen, and shows it whole in its own shape, centred, with borders (ShowAll). Drawing,
// touches and the choice of picture set all read the one fit.
#pragma once

#include "engine/base/Types.h"

namespace tev {

enum class ResolutionPolicy { ExactFit, ShowAll };

struct ViewFit {
  // The design area's top-left corner and size in the frame's pixels (origin top-left, y
  // down); ShowAll puts it on whole pixels.
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  Size design;

  static ViewFit Of(Size frame, Size design, ResolutionPolicy policy);

  // Pixels per design unit across and down; the same both ways under ShowAll.
  float ScaleX() const { return design.width > 0 ? width / design.width : 1.0f; }
  float ScaleY() const { return design.height > 0 ? height / design.height : 1.0f; }
  // What a picture set is chosen by: the smaller of the two scales.
  float PixelsPerDesignUnit() const;

  // Design units (origin bottom-left, y up) to frame pixels and back.
  Vec2 ToPixels(Vec2 point) const;
  Vec2 ToDesign(Vec2 pixel) const;
};

}  // namespace tev
