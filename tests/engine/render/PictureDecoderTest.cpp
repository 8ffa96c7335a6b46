// Pictures from outside: the header's declared size decides before any pixel is decoded, only
// PNG and WebP signatures reach a decoder, and what lies in the writable folder is read that
// way by the image cache whatever its name.
#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace tev {
namespace {

using Bytes = std::vector<uint8_t>;

// Lowest byte first: Le(16383, 2) gives ff 3f.
Bytes Le(uint32_t value, int bytes) {
  Bytes out;
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Text(const char* text) {
  return Bytes(text, text + std::strlen(text));
}

// The size field leaves out the padding byte that keeps chunks at even offsets: a payload of 5
// bytes is stored as 8 + 5 + 1 = 14 bytes with size 5.
Bytes Chunk(const char* kind, const Bytes& payload) {
  Bytes chunk = Join({Text(kind), Le(uint32_t(payload.size()), 4), payload});
  if (payload.size() % 2 != 0) chunk.push_back(0);
  return chunk;
}

// The size counts the WEBP tag and the chunks but not the first 8 bytes, so a file of 56 bytes
// declares 48.
Bytes Riff(std::initializer_list<Bytes> chunks) {
  const Bytes body = Join(chunks);
  return Join({Text("RIFF"), Le(uint32_t(4 + body.size()), 4), Text("WEBP"), body});
}

// A lossy key frame header of that size, with a few bytes of partition after it.
Bytes Vp8(uint32_t width, uint32_t height) {
  return Chunk(
      "VP8 ",
      Join({{0x50, 0x01, 0x00, 0x9d, 0x01, 0x2a}, Le(width, 2), Le(height, 2), Bytes(16, 0)}));
}

// A lossless frame header of that size.
Bytes Vp8l(uint32_t width, uint32_t height) {
  // Both sides are stored less one, in 14 bits each: 16384 x 3 packs to 16383 | 2 << 14 = 0xbfff.
  // A side of 0 would wrap, so callers pass at least 1.
  return Chunk("VP8L", Join({{0x2f}, Le((width - 1) | (height - 1) << 14, 4), Bytes(8, 0)}));
}

// The canvas sides are also stored less one, in three bytes each: 4000 becomes 3999, bytes 9f 0f
// 00.
Bytes Vp8x(uint32_t width, uint32_t height, uint8_t flags = 0) {
  return Chunk("VP8X", Join({{flags, 0, 0, 0}, Le(width - 1, 3), Le(height - 1, 3)}));
}

Bytes Png(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, 0xff3366cc);
  std::vector<uint8_t> buffer(size_t(width) * height * 4 + 1024);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
  // The last argument leaves the stream open, so its position, the number of bytes written, can
  // still be read before it is closed.
  IMG_SavePNG_RW(surface, out, 0);
  buffer.resize(size_t(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return buffer;
}

// A real PNG whose header now declares another size.
Bytes PngDeclaring(uint32_t width, uint32_t height) {
  Bytes png = Png(1, 1);
  for (int i = 0; i < 4; ++i) {
    // In a PNG the width sits at byte 16 and the height at byte 20, highest byte first: 30000 is
    // 00 00 75 30. The header's checksum is not redone, so such a file suits only checks made
    // before decoding.
    png[16 + i] = uint8_t(width >> (24 - 8 * i));
    png[20 + i] = uint8_t(height >> (24 - 8 * i));
  }
  return png;
}

// A lossless 2 x 2 WebP.
const Bytes kWebp2x2 = {0x52, 0x49, 0x46, 0x46, 0x30, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50,
                        0x56, 0x50, 0x38, 0x4c, 0x23, 0x00, 0x00, 0x00, 0x2f, 0x01, 0x40, 0x00,
                        0x10, 0x1f, 0x20, 0x10, 0x48, 0xde, 0x1f, 0x3a, 0x8d, 0xf9, 0x17, 0x10,
                        0x14, 0xfc, 0x1f, 0x9d, 0x80, 0xa0, 0xe8, 0xba, 0xe5, 0x22, 0x66, 0x0f,
                        0xc2, 0x0d, 0x18, 0x22, 0xfa, 0x1f, 0x02, 0x00};

TEST(PictureHeader, ReadsTheDeclaredSize) {
  struct Case {
    const char* what;
    Bytes bytes;
    PictureFormat format;
    uint32_t width, height;
  };
  // The sides reach the extremes of each format: all 32 bits for PNG, 16383 for lossy and 16384
  // for lossless. In the canvas case the 5-byte ICCP payload is padded, so the frame is found only
  // if the reader steps over that byte.
  const Case cases[] = {
      {"png", PngDeclaring(30000, 30000), PictureFormat::Png, 30000, 30000},
      {"png past 2^31", PngDeclaring(0xffffffff, 7), PictureFormat::Png, 0xffffffff, 7},
      {"lossy", Riff({Vp8(16383, 16383)}), PictureFormat::Webp, 16383, 16383},
      {"lossless", Riff({Vp8l(16384, 3)}), PictureFormat::Webp, 16384, 3},
      {"lossless file", kWebp2x2, PictureFormat::Webp, 2, 2},
      {"canvas", Riff({Vp8x(4000, 9), Chunk("ICCP", Bytes(5, 1)), Vp8l(4000, 9)}),
       PictureFormat::Webp, 4000, 9},
  };
  for (const Case& c : cases) {
    const auto header = ReadPictureHeader(c.bytes.data(), c.bytes.size());
    ASSERT_TRUE(header) << c.what;
    EXPECT_EQ(header->format, c.format) << c.what;
    EXPECT_EQ(header->width, c.width) << c.what;
    EXPECT_EQ(header->height, c.height) << c.what;
  }
}

TEST(PictureHeader, RefusesWhatIsNoStillPngOrWebp) {
  const Bytes gif = Text("GIF89a\x10\0\x10\0\0\0\0");
  const Bytes svg = Text("<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>");
  const Bytes bmp = Join({Text("BM"), Bytes(60, 0)});
  // A canvas of 2048 would pass the size limit, but its frame declares 16383, so the canvas alone
  // must not decide. 0x51 differs from the key frame's 0x50 in the low bit, which marks an inner
  // frame. The ALPH size of 4294967295 would wrap a 32-bit offset it was added to.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"gif", gif},
      {"svg", svg},
      {"bmp", bmp},
      {"empty", {}},
      {"riff of another kind", Join({Text("RIFF"), Le(20, 4), Text("AVI "), Vp8(2, 2)})},
      {"canvas of another size", Riff({Vp8x(2048, 2048), Vp8(16383, 16383)})},
      {"canvas without a frame", Riff({Vp8x(8, 8), Chunk("EXIF", Bytes(3, 0))})},
      {"animation", Riff({Vp8x(8, 8, 0x02), Chunk("ANIM", Bytes(6, 0))})},
      {"lossy inner frame",
       Riff({Chunk("VP8 ", Join({{0x51, 0, 0, 0x9d, 0x01, 0x2a}, Bytes(8)}))})},
      {"chunk claiming more than the file", Riff({Vp8x(8, 8), Join({Text("ALPH"), Le(~0u, 4)})})},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ReadPictureHeader(c.bytes.data(), c.bytes.size())) << c.what;
    std::string error;
    EXPECT_EQ(DecodeOutsidePicture(c.bytes.data(), c.bytes.size(), &error), nullptr) << c.what;
    EXPECT_EQ(error, "not a PNG or WebP picture") << c.what;
  }
  // Every cut of real headers ends cleanly.
  for (const Bytes& whole : {Png(3, 2), kWebp2x2, Riff({Vp8x(8, 8), Vp8l(8, 8)})}) {
    // Each cut is at least one byte short of the whole, and the lengths from 0 to 29 end inside
    // signatures, size fields and chunk headers.
    for (size_t size = 0; size < 30; ++size) {
      EXPECT_EQ(DecodeOutsidePicture(whole.data(), std::min(size, whole.size() - 1)), nullptr);
    }
  }
}

TEST(OutsidePicture, DecodesPngAndWebpUpToTheLargestSideOnly) {
  const Bytes legal = Png(kMaxOutsidePictureSide, kMaxOutsidePictureSide);
  const auto big = DecodeOutsidePicture(legal.data(), legal.size());
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->GetPixelsWide(), int(kMaxOutsidePictureSide));
  EXPECT_EQ(big->GetPixelsHigh(), int(kMaxOutsidePictureSide));
  const auto webp = DecodeOutsidePicture(kWebp2x2.data(), kWebp2x2.size());
  ASSERT_NE(webp, nullptr);
  EXPECT_EQ(webp->GetPixelsWide(), 2);

  // The limit itself passes and one more is refused. The first row is a real picture, so only its
  // declared size stands against it; a side of 0 is refused with the same words.
  const struct {
    Bytes bytes;
    const char* error;
  } refused[] = {
      {Png(kMaxOutsidePictureSide + 1, 1), "declares 2049 x 1 pixels, more than 2048 a side"},
      {PngDeclaring(30000, 30000), "declares 30000 x 30000 pixels, more than 2048 a side"},
      {PngDeclaring(0, 4), "declares 0 x 4 pixels, more than 2048 a side"},
      {Riff({Vp8(16383, 16383)}), "declares 16383 x 16383 pixels, more than 2048 a side"},
  };
  for (const auto& c : refused) {
    std::string error;
    EXPECT_EQ(DecodeOutsidePicture(c.bytes.data(), c.bytes.size(), &error), nullptr) << c.error;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  Bytes broken = Png(16, 16);
  // The signature and the header chunk take 8 + 25 = 33 bytes, so 40 leaves the size readable and
  // the decoder only 7 bytes more.
  broken.resize(40);  // the header, and the pixels cut short
  EXPECT_EQ(DecodeOutsidePicture(broken.data(), broken.size(), &error), nullptr);
  EXPECT_EQ(error.rfind("does not decode", 0), 0u) << error;
}

TEST(OutsidePicture, TheImageCacheReadsTheWritableFolderAsOutsideByContent) {
  FileUtils::SetWritablePath(FileUtils::GetWritablePath() + "picture-decoder");
  // Read back for its trailing slash, as file names are appended to it directly.
  const std::string dir = FileUtils::GetWritablePath();
  const Bytes png = Png(4, 3);
  const Bytes huge = PngDeclaring(30000, 30000);
  ASSERT_TRUE(FileUtils::WriteBytes(dir + "named-webp.webp", png.data(), png.size()));
  ASSERT_TRUE(FileUtils::WriteBytes(dir + "huge.png", huge.data(), huge.size()));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(SDL_SaveBMP(surface, (dir + "picture.bmp").c_str()), 0);
  SDL_FreeSurface(surface);

  TextureCache& cache = TextureCache::GetInstance();
  const auto named = cache.AddImage(dir + "named-webp.webp");
  ASSERT_NE(named, nullptr) << "a PNG is read as one whatever its name";
  EXPECT_EQ(named->GetPixelsWide(), 4);
  // Pixels given back are decoded again from the file by the same rule, whatever replaced it.
  named->ReleasePixels();
  // The replacement has the same 4 x 3 size, so it is refused for being a BMP and not for a
  // changed size.
  SDL_Surface* same = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(SDL_SaveBMP(same, (dir + "named-webp.webp").c_str()), 0);
  SDL_FreeSurface(same);
  EXPECT_EQ(named->GetSurface(), nullptr);
  EXPECT_EQ(cache.AddImage(dir + "huge.png"), nullptr);
  EXPECT_EQ(cache.AddImage(dir + "picture.bmp"), nullptr) << "no other decoder sees it";
  // A refused file leaves no entry in the cache.
  EXPECT_EQ(cache.Find(dir + "picture.bmp"), nullptr);
  cache.RemoveAll();
}

}  // namespace
}  // namespace tev
