/*
 * Keeps one tally of a frame's costs for the whole process, which Take hands over and clears in
 * one go.
 */
#include "engine/base/FrameCosts.h"

#include <utility>

namespace tev {

FrameCosts& FrameCosts::Current() {
  static FrameCosts costs;
  return costs;
}

void FrameCosts::Note(const std::string& name) {
  // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
  const std::string file = name.substr(name.find_last_of('/') + 1);
  if (pictures.find(file) != std::string::npos) return;
  if (!pictures.empty()) pictures += ' ';
  pictures += file;
}

FrameCosts FrameCosts::Take() {
  return std::exchange(Current(), FrameCosts{});
}

}  // namespace tev
