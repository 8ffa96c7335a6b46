// A downloaded picture: the header's declared size is read, and only a PNG or WebP whose
// declared sides stay within the limit reaches a decoder, which then gives exactly that size.
// The limit is small here so that every input decodes in microseconds.
#include "engine/render/PictureDecoder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  static const bool prepared = (tev::Texture::PrepareDecoders(), true);
  (void)prepared;
  constexpr uint32_t kLimit = 64;
  const auto header = tev::ReadPictureHeader(data, size);
  const auto texture = tev::DecodeOutsidePicture(data, size, nullptr, kLimit);
  if (texture == nullptr) return 0;
  if (!header) fuzz::Fail("a picture decoded without a readable header");
  if (uint32_t(texture->GetPixelsWide()) != header->width ||
      uint32_t(texture->GetPixelsHigh()) != header->height) {
    fuzz::Fail("the picture decoded at another size than its header declares");
  }
  return 0;
}
