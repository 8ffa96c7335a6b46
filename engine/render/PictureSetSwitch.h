// Moves a running game to another picture set (a window grown past what the plain pictures are
// drawn for, or shrunk back). Frames keep their names and design sizes, and the sprites,
// animations, labels, fonts and skeletons showing them take the new pictures in place: the
// frame objects they hold stay the same. While the old pictures still show, the new set's
// sheets are read aside and the renderer prepares the new copies of what it drew lately
// (decoded aside, uploaded a band a frame); then, between two frames, the caches take the new
// pictures and let the old ones go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SheetLoader.h"
#include "engine/render/TextureCache.h"

namespace tev {

class PictureSetSwitch {
 public:
  // Toward the pictures under `folder` (relative to the assets root) at `scale` pixels per
  // design unit; an empty folder is the plain set. What is read from now on comes from there.
  PictureSetSwitch(const std::string& folder, float scale);
  PictureSetSwitch(const PictureSetSwitch&) = delete;
  PictureSetSwitch& operator=(const PictureSetSwitch&) = delete;

  // Once a frame, before it is drawn: asks `renderer` to prepare the new pictures of those it
  // drew lately (or drew grey looks of), and switches once they are ready or after a second;
  // true once switched.
  bool Step(Renderer& renderer);
  // Switches now (what is not ready uploads when first drawn).
  void Finish();
  bool IsDone() const { return done_; }

  // Counts the switches done: what was laid out with an earlier set's pictures lays out again.
  static uint64_t GetGeneration();

 private:
  std::unique_ptr<SheetLoader> sheets_;
  std::vector<TextureCache::Replacement> pictures_;
  int steps_ = 0;
  bool done_ = false;
};

}  // namespace tev
