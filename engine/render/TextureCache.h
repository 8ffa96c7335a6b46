// Images by path, read once: a packaged PNG by its header, its pixels decoded when first drawn
// (in a window on a worker, ahead of need); one from outside decoded and checked at once.
// Paths follow FileUtils (relative ones under the assets root).
// A missing or broken image is logged once and answered with null from then on, so a scene
// that asks every frame does not flood the log.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace tev {

class TextureCache {
 public:
  static TextureCache& GetInstance();

  std::shared_ptr<Texture> AddImage(std::string_view path);
  // The image cached under `path` if there is one, else `decoded`, which is cached under
  // it from now on.
  std::shared_ptr<Texture> Adopt(std::string_view path, std::shared_ptr<Texture> decoded);
  // The image decoded under `path`, or null; never reads the file.
  std::shared_ptr<Texture> Find(std::string_view path) const;
  // True when the path names a readable file (decoded or not yet).
  bool HasImageFile(std::string_view path) const;
  // `frame` in shades of grey (same sizes, same alpha): a picture of the frame's own
  // rectangle, copied once through `renderer`; the frame itself while it cannot be.
  SpriteFramePtr GetGreyFrame(const SpriteFramePtr& frame, Renderer& renderer);
  // After the picture set changed: each image read from the assets folder, read again (its size
  // only, for a PNG) from where its path leads now when that is another file, beside the one in
  // use. An image the new set has no readable file of keeps the one in use (logged).
  struct Replacement {
    std::string path;
    std::shared_ptr<Texture> old;
    std::shared_ptr<Texture> fresh;
  };
  std::vector<Replacement> ReadAgain() const;
  // Whether a grey look made from `texture` was drawn lately by `renderer`: the picture must be
  // at hand to make that look again from a new set.
  bool HasGreyLookDrawnLately(const Texture& texture, const Renderer& renderer) const;
  // Caches the fresh images in place of the old ones, and forgets every grey look.
  void Replace(const std::vector<Replacement>& replacements);
  // Forgets the image of one path, so a file written or removed there is read afresh; textures
  // still held by nodes stay valid.
  void RemoveImage(std::string_view path);
  // Forgets every texture; textures still held by nodes stay valid.
  void RemoveAll();

 private:
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  struct Grey {
    SpriteFramePtr colour;  // held, so that its address names no other frame
    SpriteFramePtr grey;
  };
  std::unordered_map<const SpriteFrame*, Grey> greys_;
};

}  // namespace tev
