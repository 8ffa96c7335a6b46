/*
 * Paints a named picture from the art book and saves it under the assets root, choosing the
 * encoder by file extension. WriteLooseImage looks up and paints the picture, then WriteImageFile
 * creates the folder and writes WebP or PNG. Failures to find, encode or write a picture are
 * thrown as runtime_error with the path in the message.
 */
#include "tools/assetgen/LooseImages.h"

#include <webp/encode.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// `end`. Case matters, so ".WEBP" does not match ".webp".
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void WriteWebP(const Surface& image, const std::string& path) {
  const int w = cairo_image_surface_get_width(image.get());
  const int h = cairo_image_surface_get_height(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  const uint8_t* data = cairo_image_surface_get_data(image.get());
  // Cairo keeps premultiplied native-endian ARGB; WebP wants straight RGBA bytes.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by Cairo's stride, which may include padding; the output rows are packed at
    // w * 4 bytes.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = (p >> (16 - 8 * c)) & 0xff;
        // Divides the alpha back out, rounding to nearest: v = 64 at a = 128 gives (16320 + 64) /
        // 128 = 128. Fully transparent pixels become 0, which avoids dividing by zero.
        o[c] = static_cast<uint8_t>(a ? (v * 255 + a / 2) / a : 0);
      }
      o[3] = static_cast<uint8_t>(a);
    }
  }
  uint8_t* encoded = nullptr;
  const size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &encoded);
  if (size == 0) throw std::runtime_error("cannot encode " + path);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(encoded), static_cast<std::streamsize>(size));
  // The buffer belongs to libwebp and is freed before the stream check, so a failed write does not
  // leak it. That check also catches a file that could not be opened.
  WebPFree(encoded);
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteImageFile(const Surface& image, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (EndsWith(path, ".webp")) {
    WriteWebP(image, path);
  } else if (cairo_surface_write_to_png(image.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

// `path` is both the key in the book and the location under `root`. A missing picture throws
// before any folder or file is created.
void WriteLooseImage(const std::string& root, const std::string& path, const ArtBook& book,
                     int scale) {
  const Art* art = book.Find(path);
  if (!art) throw std::runtime_error("no picture for " + path);
  WriteImageFile(Paint(*art, Lang::English, scale),
                 (std::filesystem::path(root) / path).string());
}

}  // namespace assetgen
