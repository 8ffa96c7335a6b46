// Which picture set a window shows: the finer one when it draws more than one pixel per design
// unit. A window being dragged passes through many sizes, and one left near the line should not
// go back and forth: the set changes only once the drawable size has stayed put for a quarter
// of a second, and only when it is clearly on the other side (a tenth past the line).
#pragma once

#include <optional>

namespace tev::desktop {

class PictureSetChoice {
 public:
  // The set chosen at start-up, before anything is read.
  static bool StartsFiner(float pixelsPerDesignUnit) { return pixelsPerDesignUnit > 1.0f; }

  explicit PictureSetChoice(bool finer) : finer_(finer) {}
  bool IsFiner() const { return finer_; }
  // Once a frame with the window's pixels per design unit: the set to switch to now (true for
  // the finer one), else nothing.
  std::optional<bool> Update(float pixelsPerDesignUnit);

 private:
  bool finer_;
  float last_ = 0;
  int steadyFrames_ = 0;
};

}  // namespace tev::desktop
