// An immutable picture: its size is always known, so the tree can lay out even headless; its
// RGBA pixels (straight alpha) are in memory only while something needs them. A picture read
// from a file may give its pixels back (a window's renderer, once it has its own copy) and
// decodes them again from the file when they are asked for. A render backend uploads it on
// first use, keyed by its id, which is never reused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

struct SDL_Surface;

namespace tev {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // Takes ownership of `surface` (any pixel format); null when it is null or cannot be
  // converted.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
  // Decodes PNG, WebP or any format SDL2_image reads; null when the bytes are not an image.
  // Safe on any thread once PrepareDecoders() has run.
  static std::shared_ptr<Texture> FromEncoded(const std::vector<uint8_t>& bytes);
  // The picture in the file at `fullPath`, of the size its header gives, not decoded yet
  // (`pixelsWide` x `pixelsHigh` must be that size).
  static std::shared_ptr<Texture> FromFile(std::string fullPath, int pixelsWide, int pixelsHigh);
  // The image file at `fullPath`: a PNG of the size its header gives, not decoded yet; any
  // other image decoded now to learn its size, and able to give its pixels back like the PNG.
  // Null when the file is not a readable image.
  static std::shared_ptr<Texture> FromImageFile(const std::string& fullPath);
  // The size in a PNG file's header; false for a file that is no PNG or is cut short.
  static bool ReadPngSize(const std::string& fullPath, int* pixelsWide, int* pixelsHigh);
  // The file's RGBA32 pixels, owned by the caller; null when it is not an image. Any thread
  // once PrepareDecoders() has run.
  static SDL_Surface* DecodeFile(const std::string& fullPath);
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

  // The file the pixels come back from; empty for a picture made in memory. Set once, before
  // the texture is shared.
  const std::string& GetSourcePath() const { return source_; }
  void SetSourcePath(std::string fullPath) { source_ = std::move(fullPath); }
  // RGBA32 pixels, for backends and pixel probes, decoded now when they are not in memory.
  // Null when the file no longer decodes to the picture's size (logged once).
  SDL_Surface* GetSurface() const;
  bool HasPixels() const { return surface_ != nullptr; }
  // Frees the pixels of a picture that has a file to decode them from again; a picture made
  // in memory keeps them.
  void ReleasePixels() const;
  // Pixels decoded elsewhere (DecodeFile on a worker), kept when of the picture's size and
  // none are in memory yet; freed otherwise.
  void AdoptPixels(SDL_Surface* rgba) const;
  Color4B GetPixel(int x, int y) const;  // top-left origin; transparent black outside
  // A copy of the pixels of `x, y, w, h` (top-left origin, inside the picture) in memory, in
  // shades of grey (luma) when `grey`, alpha kept, at the same scale; null when the pixels
  // cannot be had.
  std::shared_ptr<Texture> CopyRect(int x, int y, int w, int h, bool grey) const;
  // RGBA32 `pixels` in shades of grey (luma), in place.
  static void MakeGrey(SDL_Surface* pixels);

 private:
  Texture(SDL_Surface* rgbaSurface, int pixelsWide, int pixelsHigh);

  mutable SDL_Surface* surface_;  // the pixels, a cache of the file when there is one
  mutable bool broken_ = false;   // the file did not decode: not tried again
  std::string source_;
  int width_;
  int height_;
  float scale_ = 1.0f;
  uint64_t id_;
};

}  // namespace tev
