// An immutable decoded image: RGBA pixels with straight alpha, kept in memory so that the tree
// knows its sizes even headless. A render backend uploads it on first use, keyed by its id,
// which is never reused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

struct SDL_Surface;

namespace tev {

class Texture {
 public:
  // Takes ownership of `surface` (any pixel format); null when it is null or cannot be
  // converted.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
  // Decodes PNG, WebP or any format SDL2_image reads; null when the bytes are not an image.
  // Safe on any thread once PrepareDecoders() has run.
  static std::shared_ptr<Texture> FromEncoded(const std::vector<uint8_t>& bytes);
  // Frees what decoding keeps for the calling thread (the decoder's last error text); a thread
  // of its own that decodes calls it before it ends.
  static void ReleaseThreadState();
  // Readies the image decoders; not thread-safe, so call it before decoding on workers.
  static void PrepareDecoders();

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int GetPixelsWide() const { return width_; }
  int GetPixelsHigh() const { return height_; }
  // Pixels per design unit: 1, or more for pictures drawn finer. Set once, before the texture
  // is shared.
  float GetScale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  // The size in design units.
  Size GetContentSize() const { return {float(width_) / scale_, float(height_) / scale_}; }
  uint64_t GetId() const { return id_; }
  // RGBA32 pixels, for backends and pixel probes.
  SDL_Surface* GetSurface() const { return surface_; }
  Color4B GetPixel(int x, int y) const;  // top-left origin; transparent black outside
  // A copy in shades of grey (luma), alpha kept.
  std::shared_ptr<Texture> Greyscale() const;

 private:
  explicit Texture(SDL_Surface* rgbaSurface);

  SDL_Surface* surface_;
  int width_;
  int height_;
  float scale_ = 1.0f;
  uint64_t id_;
};

}  // namespace tev
