/*
 * Holds a picture's size, id and, while needed, its pixels as an RGBA32 SDL surface. A picture
 * with a source path treats the surface as a cache: ReleasePixels drops it and GetSurface decodes
 * the file again through DecodeFile and AdoptPixels. A picture without a path owns the sole copy
 * of its pixels, so those stay. Pixel access goes through GetSurface, which may therefore decode
 * on the spot and may return null. New surfaces pass through ToRgba, so the pixel loops can count
 * on four bytes per pixel in the order red, green, blue, alpha.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>

#include "engine/base/FrameCosts.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/PictureDecoder.h"

namespace tev {

namespace {

// Atomic because textures may be created on several threads at once; counting starts at 1.
std::atomic<uint64_t> nextTextureId{1};

// `surface` (taken) as RGBA32 with blending on; null when it cannot be converted.
SDL_Surface* ToRgba(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Surface* rgba = surface;
  // A surface already in the right format is returned itself. Otherwise the input is freed whether
  // or not the conversion worked, so the caller must not touch it afterwards.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return nullptr;
  }
  SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
  return rgba;
}

}  // namespace

Texture::Texture(SDL_Surface* rgbaSurface, int pixelsWide, int pixelsHigh)
    : surface_(rgbaSurface), width_(pixelsWide), height_(pixelsHigh), id_(nextTextureId++) {}

Texture::~Texture() {
  SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  SDL_Surface* rgba = ToRgba(surface);
  if (rgba == nullptr) return nullptr;
  return std::shared_ptr<Texture>(new Texture(rgba, rgba->w, rgba->h));
}

std::shared_ptr<Texture> Texture::FromFile(std::string fullPath, int pixelsWide, int pixelsHigh) {
  // The size is not compared with the file here; AdoptPixels does that once pixels arrive, and
  // refuses a mismatch.
  std::shared_ptr<Texture> texture(new Texture(nullptr, pixelsWide, pixelsHigh));
  texture->source_ = std::move(fullPath);
  return texture;
}

std::shared_ptr<Texture> Texture::FromImageFile(const std::string& fullPath) {
  int wide = 0, high = 0;
  // A size from the PNG header avoids decoding now. Anything else is decoded in full, and gets its
  // source path afterwards so that ReleasePixels may drop its pixels too.
  if (ReadPngSize(fullPath, &wide, &high)) return FromFile(fullPath, wide, high);
  const auto bytes = FileUtils::ReadBytes(fullPath);
  auto texture = bytes ? FromEncoded(*bytes) : nullptr;
  if (texture != nullptr) texture->SetSourcePath(fullPath);
  return texture;
}

bool Texture::ReadPngSize(const std::string& fullPath, int* pixelsWide, int* pixelsHigh) {
  // The signature, then the first chunk, which must be IHDR: length, type, width, height.
  static const uint8_t kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // The 16 fixed bytes of kStart, then four bytes each for width and height.
  uint8_t header[24];
  std::FILE* file = std::fopen(fullPath.c_str(), "rb");
  if (file == nullptr) return false;
  const size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  if (got != sizeof header || !std::equal(std::begin(kStart), std::end(kStart), header)) {
    return false;
  }
  // PNG stores numbers with the high byte first: the bytes 0, 0, 1, 44 give 256 + 44 = 300.
  const auto word = [&header](int at) {
    return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
           uint32_t(header[at + 2]) << 8 | uint32_t(header[at + 3]);
  };
  const uint32_t w = word(16), h = word(20);
  // As the decoder would: no empty picture, none too large for an int byte count.
  if (w == 0 || h == 0 || w > 32768 || h > 32768) return false;
  *pixelsWide = int(w);
  *pixelsHigh = int(h);
  return true;
}

SDL_Surface* Texture::DecodeFile(const std::string& fullPath) {
  // What the writable folder holds came from outside, and may have been replaced since.
  if (FileUtils::IsInWritableFolder(fullPath)) {
    const auto bytes = FileUtils::ReadBytes(fullPath);
    return bytes ? ToRgba(DecodeOutsideSurface(bytes->data(), bytes->size())) : nullptr;
  }
  return ToRgba(IMG_Load(fullPath.c_str()));
}

void Texture::ReleaseThreadState() {
  // SDL keeps its error text in thread-local storage, which this call frees for the calling
  // thread.
  SDL_TLSCleanup();
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  // The stream reads straight from bytes without copying them; they need to last just until the
  // load below returns. The 1 passed there makes SDL_image close the stream, on failure as well.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (stream == nullptr) return nullptr;
  return FromSurface(IMG_Load_RW(stream, 1));
}

void Texture::PrepareDecoders() {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
}

SDL_Surface* Texture::GetSurface() const {
  if (surface_ == nullptr && !broken_ && !source_.empty()) {
    FrameCosts& costs = FrameCosts::Current();
    CostTimer decoding(costs.decodeSeconds);
    ++costs.decodes;
    costs.Note(source_);
    AdoptPixels(DecodeFile(source_));
  }
  // Reached with no surface after a failed decode or a size mismatch. Setting broken_ makes later
  // calls return null at once, without another decode or log line.
  if (surface_ == nullptr && !broken_) {
    broken_ = true;
    Log("Texture: %s does not decode to a %dx%d picture", source_.c_str(), width_, height_);
  }
  return surface_;
}

void Texture::ReleasePixels() const {
  // Without a file the pixels could not be brought back.
  if (source_.empty()) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

void Texture::AdoptPixels(SDL_Surface* rgba) const {
  // The surface is taken over in either case: kept or freed. The size must match because GetPixel
  // and CopyRect check their bounds against width_ and height_, not against the surface.
  if (rgba != nullptr && surface_ == nullptr && rgba->w == width_ && rgba->h == height_) {
    surface_ = rgba;
    return;
  }
  SDL_FreeSurface(rgba);
}

Color4B Texture::GetPixel(int x, int y) const {
  // Tested before GetSurface, so a probe outside the picture does not cause a decode.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const SDL_Surface* surface = GetSurface();
  if (surface == nullptr) return {0, 0, 0, 0};
  // Rows are pitch bytes apart, which can be more than width times 4.
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  const uint8_t* p = row + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

std::shared_ptr<Texture> Texture::CopyRect(int x, int y, int w, int h, bool grey) const {
  SDL_Surface* surface = GetSurface();
  // The rectangle is in pixels, not design units, and may touch the right and bottom edges: x 60
  // with w 40 fits a width of 100.
  if (surface == nullptr || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ ||
      y + h > height_) {
    return nullptr;
  }
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (copy == nullptr) return nullptr;
  for (int row = 0; row < h; ++row) {
    const auto* from = static_cast<const uint8_t*>(surface->pixels) + (y + row) * surface->pitch;
    // Copied row by row because the two surfaces may differ in pitch.
    std::copy_n(from + x * 4, w * 4, static_cast<uint8_t*>(copy->pixels) + row * copy->pitch);
  }
  if (grey) MakeGrey(copy);
  // The copy is already RGBA32, so FromSurface takes it over without converting it.
  auto piece = FromSurface(copy);
  if (piece != nullptr) piece->SetScale(scale_);
  return piece;
}

void Texture::MakeGrey(SDL_Surface* pixels) {
  for (int y = 0; y < pixels->h; ++y) {
    auto* p = static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch;
    for (int x = 0; x < pixels->w; ++x, p += 4) {
      // The weights add up to 256, so the shift by 8 keeps the full range: white stays 255, and
      // pure red gives 255 * 77 >> 8 = 76.
      const auto luma = uint8_t((p[0] * 77 + p[1] * 151 + p[2] * 28) >> 8);
      p[0] = p[1] = p[2] = luma;
    }
  }
}

}  // namespace tev
