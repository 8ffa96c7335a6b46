/*
 * Reads the format and side lengths from the leading bytes of a PNG or WebP, and only then lets
 * SDL_image decode them. ReadPictureHeader picks the parser by signature; for WebP the chunks are
 * walked until one holds the frame size. DecodeOutsideSurface checks the sides against maxSide
 * before it calls the loader for that format, and DecodeOutsidePicture makes a Texture of the
 * result. The small byte readers check no bounds, so their callers must first make sure that the
 * bytes are there.
 */
#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace tev {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kRiffHeader = 12;  // "RIFF", its size, "WEBP"
constexpr size_t kChunkHeader = 8;  // four-letter kind, payload size

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint32_t LittleEndian(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  // Goes from the last byte down, so the bytes 0x34 0x12 give 0x1234.
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

bool IsKind(const uint8_t* p, const char* kind) {
  return std::memcmp(p, kind, 4) == 0;
}

std::optional<PictureHeader> PngHeader(const uint8_t* data, size_t size) {
  // The first chunk is always IHDR: its length (13), its name, then width and height.
  if (size < 24 || BigEndian32(data + 8) != 13 || !IsKind(data + 12, "IHDR")) return {};
  return PictureHeader{PictureFormat::Png, BigEndian32(data + 16), BigEndian32(data + 20)};
}

// The size in a lossy ("VP8 ") or lossless ("VP8L") frame's payload.
std::optional<PictureHeader> FrameSize(const uint8_t* kind, const uint8_t* payload, size_t size) {
  if (IsKind(kind, "VP8 ")) {
    // A key frame: a 3-byte tag whose lowest bit is 0, the start code, then 14-bit sides.
    if (size < 10 || (payload[0] & 1) != 0 || payload[3] != 0x9d || payload[4] != 0x01 ||
        payload[5] != 0x2a) {
      return {};
    }
    // The top two bits of each pair are a scaling hint rather than part of the size, so the mask
    // drops them.
    return PictureHeader{PictureFormat::Webp, LittleEndian(payload + 6, 2) & 0x3fff,
                         LittleEndian(payload + 8, 2) & 0x3fff};
  }
  if (IsKind(kind, "VP8L")) {
    if (size < 5 || payload[0] != 0x2f) return {};
    // Both sides are stored less one, width in the low 14 bits and height in the next 14: 100 x 50
    // is 99 | 49 << 14.
    const uint32_t bits = LittleEndian(payload + 1, 4);
    return PictureHeader{PictureFormat::Webp, (bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1};
  }
  return {};
}

std::optional<PictureHeader> WebpHeader(const uint8_t* data, size_t size) {
  size_t at = kRiffHeader;
  if (size < at + kChunkHeader) return {};
  const uint8_t* first = data + at;
  const uint32_t firstSize = LittleEndian(first + 4, 4);
  if (!IsKind(first, "VP8X")) {
    // The declared chunk size may run past the data, so the smaller of the two counts. The
    // subtraction cannot wrap, as the check above ensured at least 20 bytes.
    return FrameSize(first, first + kChunkHeader, std::min<size_t>(firstSize, size - at - 8));
  }
  // A canvas: still pictures only, and the frame inside must have the canvas's size (the
  // decoder allocates by the canvas, and would refuse a frame of another size anyway).
  constexpr uint8_t kAnimation = 0x02;
  if (firstSize < 10 || size < at + kChunkHeader + 10) return {};
  const uint8_t* canvas = first + kChunkHeader;
  if ((canvas[0] & kAnimation) != 0) return {};
  // Stored less one in 24 bits, so adding one cannot overflow.
  const uint32_t width = LittleEndian(canvas + 4, 3) + 1;
  const uint32_t height = LittleEndian(canvas + 7, 3) + 1;
  // Chunks are padded to an even size; the optional ones (colour profile, alpha) come first.
  for (at += kChunkHeader + firstSize + (firstSize & 1); at <= size && size - at >= kChunkHeader;) {
    // The loop tests at <= size before it subtracts, because the first chunk's declared size can
    // put `at` beyond the end, where size - at would wrap.
    const uint8_t* chunk = data + at;
    const uint32_t chunkSize = LittleEndian(chunk + 4, 4);
    if (IsKind(chunk, "VP8 ") || IsKind(chunk, "VP8L")) {
      const auto frame =
          FrameSize(chunk, chunk + kChunkHeader, std::min<size_t>(chunkSize, size - at - 8));
      if (!frame || frame->width != width || frame->height != height) return {};
      return frame;
    }
    if (IsKind(chunk, "ANIM") || IsKind(chunk, "ANMF")) return {};
    // Summed in 64 bits, so a huge declared size cannot wrap round to an earlier offset. A chunk
    // at 30 with 5 bytes of payload leads to 30 + 8 + 5 + 1 = 44.
    const uint64_t next = uint64_t(at) + kChunkHeader + chunkSize + (chunkSize & 1);
    if (next > size) return {};
    at = size_t(next);
  }
  return {};
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(const uint8_t* data, size_t size) {
  if (data == nullptr) return {};
  // The length is tested first, so memcmp does not read past a short input.
  if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
    return PngHeader(data, size);
  }
  if (size >= kRiffHeader && IsKind(data, "RIFF") && IsKind(data + 8, "WEBP")) {
    return WebpHeader(data, size);
  }
  return {};
}

SDL_Surface* DecodeOutsideSurface(const uint8_t* data, size_t size, std::string* error,
                                  uint32_t maxSide) {
  const auto fail = [error](std::string why) -> SDL_Surface* {
    if (error != nullptr) *error = std::move(why);
    return nullptr;
  };
  const std::optional<PictureHeader> header = ReadPictureHeader(data, size);
  if (!header) return fail("not a PNG or WebP picture");
  if (header->width == 0 || header->height == 0 || header->width > maxSide ||
      header->height > maxSide) {
    return fail("declares " + std::to_string(header->width) + " x " +
                std::to_string(header->height) + " pixels, more than " + std::to_string(maxSide) +
                " a side");
  }
  // SDL takes the length as an int, and a larger one would not survive the cast below.
  if (size > size_t(INT_MAX)) return fail("too many bytes");
  // The stream reads the caller's bytes in place, so `data` must stay alive until it is closed.
  SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
  if (stream == nullptr) return fail(SDL_GetError());
  SDL_Surface* surface =
      header->format == PictureFormat::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadWEBP_RW(stream);
  // These loaders leave the stream open, so it is closed here whether or not decoding worked.
  SDL_RWclose(stream);
  if (surface == nullptr) return fail(std::string("does not decode: ") + IMG_GetError());
  return surface;
}

std::shared_ptr<Texture> DecodeOutsidePicture(const uint8_t* data, size_t size, std::string* error,
                                              uint32_t maxSide) {
  SDL_Surface* surface = DecodeOutsideSurface(data, size, error, maxSide);
  if (surface == nullptr) return nullptr;
  std::shared_ptr<Texture> texture = Texture::FromSurface(surface);
  // When decoding fails, DecodeOutsideSurface has already given its reason; only a failed
  // conversion needs one here.
  if (texture == nullptr && error != nullptr) *error = "cannot be converted";
  return texture;
}

}  // namespace tev
