/*
 * Turns SDL surfaces and encoded bytes into textures that each own one RGBA32 surface. FromEncoded
 * and Greyscale both end in FromSurface, which converts when needed before it calls the
 * constructor, so the pixel code can count on four bytes per pixel in the order R, G, B, A. Ids
 * come from one atomic counter, so textures built on different threads still get different ones.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

namespace tev {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(SDL_Surface* rgbaSurface)
    : surface_(rgbaSurface),
      width_(rgbaSurface->w),
      height_(rgbaSurface->h),
      id_(nextTextureId++) {}

Texture::~Texture() {
  SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion makes a new surface, so the source is freed before the check and does not
    // leak when converting fails.
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return nullptr;
  }
  SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Texture>(new Texture(rgba));
}

void Texture::ReleaseThreadState() {
  SDL_TLSCleanup();
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (stream == nullptr) return nullptr;
  // The 1 makes SDL_image close the stream, on failure too.
  return FromSurface(IMG_Load_RW(stream, 1));
}

void Texture::PrepareDecoders() {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
}

Color4B Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Rows may be padded, so they are stepped by pitch, not by width * 4.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const uint8_t* p = row + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

std::shared_ptr<Texture> Texture::Greyscale() const {
  SDL_Surface* copy = SDL_DuplicateSurface(surface_);
  if (copy == nullptr) return nullptr;
  for (int y = 0; y < copy->h; ++y) {
    auto* p = static_cast<uint8_t*>(copy->pixels) + y * copy->pitch;
    for (int x = 0; x < copy->w; ++x, p += 4) {
      // The weights add up to 256, so the shift keeps white at 255; pure red gives 255 * 77 >> 8 =
      // 76.
      const auto luma = uint8_t((p[0] * 77 + p[1] * 151 + p[2] * 28) >> 8);
      p[0] = p[1] = p[2] = luma;
    }
  }
  return FromSurface(copy);
}

}  // namespace tev
