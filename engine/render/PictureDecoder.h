// Pictures from outside (downloads): PNG or WebP only, told apart by their signature whatever
// the file is called, and refused by the size their header declares before a single pixel is
// allocated, so a few bytes that claim a huge picture cannot take gigabytes. No other decoder
// ever sees these bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Texture.h"

struct SDL_Surface;

namespace tev {

enum class PictureFormat { Png, Webp };

struct PictureHeader {
  PictureFormat format;
  uint32_t width;
  uint32_t height;
};

// The largest side taken from outside; the largest picture the game places is 1440 x 1280.
constexpr uint32_t kMaxOutsidePictureSide = 2048;

// The format and the size the header declares. Empty when the bytes are neither a PNG nor a
// still WebP, or end before the size; for a WebP with a canvas, also when its picture is not
// the canvas's size.
std::optional<PictureHeader> ReadPictureHeader(const uint8_t* data, size_t size);

// Null, with the reason in `error` (when given), when the header cannot be read, a side is 0
// or passes `maxSide`, or the picture does not decode. Safe on any thread once
// Texture::PrepareDecoders() has run.
std::shared_ptr<Texture> DecodeOutsidePicture(const uint8_t* data, size_t size,
                                              std::string* error = nullptr,
                                              uint32_t maxSide = kMaxOutsidePictureSide);
// The same as a surface in the decoder's own pixel format (the caller frees it).
SDL_Surface* DecodeOutsideSurface(const uint8_t* data, size_t size, std::string* error = nullptr,
                                  uint32_t maxSide = kMaxOutsidePictureSide);

}  // namespace tev
