// Every picture fits its frame: painted with a margin around it, nothing may be drawn in
// the margin, since the packed frame would cut it off.
#include <gtest/gtest.h>

#include "tools/assetgen/ArtBook.h"
#include "tools/assetgen/art/Art.h"

namespace {

using namespace assetgen;

// Bars that run off the screen's edges draw their outline past their frame on purpose.
bool BleedsOffScreen(const std::string& name) {
  return name == "ingame_top.webp" || name == "multi/multi_top.webp" ||
         name == "ingame_bottom.webp" || name == "side/side_bg.webp";
}

TEST(Art, FitsItsFrame) {
  ArtBook book;
  AddPaintedArt(book);
  constexpr int kMargin = 24;
  for (const std::string& name : book.Names()) {
    if (BleedsOffScreen(name)) continue;
    const Art& art = *book.Find(name);
    for (Lang lang : {Lang::English, Lang::Korean, Lang::Japanese}) {
      Surface image = NewImage(art.width + 2 * kMargin, art.height + 2 * kMargin);
      {
        Context cr = NewContext(image);
        cairo_translate(cr.get(), kMargin, kMargin);
        art.draw(cr.get(), lang);
      }
      cairo_surface_flush(image.get());
      const uint8_t* data = cairo_image_surface_get_data(image.get());
      const int stride = cairo_image_surface_get_stride(image.get());
      int outside = 0;
      for (int y = 0; y < art.height + 2 * kMargin; ++y) {
        for (int x = 0; x < art.width + 2 * kMargin; ++x) {
          const bool inside =
              x >= kMargin && x < kMargin + art.width && y >= kMargin && y < kMargin + art.height;
          const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
          outside += !inside && (p >> 24) > 16;
        }
      }
      EXPECT_EQ(outside, 0) << name << " spills " << outside << " pixels past its frame";
    }
  }
}

}  // namespace
