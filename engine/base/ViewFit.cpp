/*
 * Works out once where the design area lands, then derives both directions of the point conversion
 * from that stored size and offset, so they undo each other up to float rounding.
 */
#include "engine/base/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace tev {

ViewFit ViewFit::Of(Size frame, Size design, ResolutionPolicy policy) {
  ViewFit fit;
  fit.design = design;
  // An empty frame or design gets scales of 1 and no offset, which keeps ToDesign from dividing by
  // zero.
  if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) {
    fit.width = design.width;
    fit.height = design.height;
    return fit;
  }
  if (policy == ResolutionPolicy::ExactFit) {
    fit.width = frame.width;
    fit.height = frame.height;
    return fit;
  }
  // A 720 x 1280 design on a 1920 x 1080 frame gets scale 0.84375: 607.5 rounds to 608 wide, 1080
  // high, left 656, top 0.
  const float scale = std::min(frame.width / design.width, frame.height / design.height);
  fit.width = std::round(design.width * scale);
  fit.height = std::round(design.height * scale);
  fit.left = std::floor((frame.width - fit.width) / 2);
  fit.top = std::floor((frame.height - fit.height) / 2);
  return fit;
}

float ViewFit::PixelsPerDesignUnit() const {
  return std::min(ScaleX(), ScaleY());
}

Vec2 ViewFit::ToPixels(Vec2 point) const {
  return {left + point.x * ScaleX(), top + (design.height - point.y) * ScaleY()};
}

Vec2 ViewFit::ToDesign(Vec2 pixel) const {
  return {(pixel.x - left) / ScaleX(), design.height - (pixel.y - top) / ScaleY()};
}

}  // namespace tev
