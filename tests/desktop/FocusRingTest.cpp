// The focus ring stands between the tree and the window's renderer: what that renderer keeps
// of its pictures must still be asked of it through the ring.
#include <gtest/gtest.h>

#include <optional>

#include "desktop/FocusRing.h"

namespace tev::desktop {
namespace {

class KeepingRenderer : public Renderer {
 public:
  void BeginFrame(Color4B) override {}
  void EndFrame() override {}
  void DrawTriangles(const Texture*, const Vertex*, int, const uint16_t*, int) override {}
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}
  bool Prepare(const Texture& texture) override {
    prepared = texture.GetId();
    return false;
  }
  std::shared_ptr<Texture> CopyTextureRect(const Texture& texture, int, int, int w, int h,
                                           bool) override {
    copied = texture.GetId();
    return Texture::FromFile("copy.png", w, h);
  }
  uint64_t prepared = 0;
  uint64_t copied = 0;
};

TEST(DesktopFocusRing, AsksTheWindowsRendererToPrepareAndCopyPictures) {
  KeepingRenderer window;
  FocusRing ring(window, [] { return std::optional<Rect>(); });
  const auto picture = Texture::FromFile("sheet.png", 64, 32);

  EXPECT_FALSE(ring.Prepare(*picture));  // not ready yet, as the window says
  EXPECT_EQ(window.prepared, picture->GetId());
  const auto piece = ring.CopyTextureRect(*picture, 0, 0, 8, 4, true);
  EXPECT_EQ(window.copied, picture->GetId());
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->GetPixelsWide(), 8);
}

}  // namespace
}  // namespace tev::desktop
