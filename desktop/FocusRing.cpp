/*
 * Lays the focus ring over a finished scene: EndFrame asks for the focused box once everything
 * else has been drawn, adds two bands of bars around it, and only then ends the window's own
 * frame.
 */
#include "desktop/FocusRing.h"

namespace tev::desktop {

namespace {

// Design units: a dark band under a light one, seen on the light and the dark screens alike.
constexpr float kGap = 4.0f;
constexpr float kDarkWidth = 12.0f;
constexpr float kLightWidth = 6.0f;
constexpr Color4B kDark(60, 40, 10, 220);
constexpr Color4B kLight(255, 255, 255, 255);

Rect Grown(const Rect& r, float by) {
  return {r.MinX() - by, r.MinY() - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

}  // namespace

void FocusRing::EndFrame() {
  if (const std::optional<Rect> box = focusBox_()) {
    window_.SetBlendMode(BlendMode::Alpha);
    // The dark band lies from 4 to 16 units outside the box. The light one's outer edge is at 4 +
    // (12 + 6) / 2 = 13 and its inner edge at 7, so 3 units of dark show on either side of it.
    DrawFrame(Grown(*box, kGap + kDarkWidth), kDarkWidth, kDark);
    DrawFrame(Grown(*box, kGap + (kDarkWidth + kLightWidth) / 2), kLightWidth, kLight);
  }
  window_.EndFrame();
}

// Four bars inside `outer`, `width` thick.
void FocusRing::DrawFrame(const Rect& outer, float width, Color4B color) {
  // The side bars stop short of the top and bottom ones, so no corner is covered twice; the
  // translucent dark colour would come out darker there.
  const Rect bars[4] = {
      {outer.MinX(), outer.MinY(), outer.size.width, width},
      {outer.MinX(), outer.MaxY() - width, outer.size.width, width},
      {outer.MinX(), outer.MinY() + width, width, outer.size.height - 2 * width},
      {outer.MaxX() - width, outer.MinY() + width, width, outer.size.height - 2 * width},
  };
  Vertex vertices[16];
  uint16_t indices[24];
  for (int i = 0; i < 4; ++i) {
    const Rect& r = bars[i];
    const Vec2 corners[4] = {
        {r.MinX(), r.MinY()}, {r.MaxX(), r.MinY()}, {r.MaxX(), r.MaxY()}, {r.MinX(), r.MaxY()}};
    for (int c = 0; c < 4; ++c) vertices[i * 4 + c] = {corners[c], {0, 0}, color};
    const uint16_t base = uint16_t(i * 4);
    const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                              base, uint16_t(base + 2), uint16_t(base + 3)};
    for (int k = 0; k < 6; ++k) indices[i * 6 + k] = quad[k];
  }
  window_.DrawTriangles(nullptr, vertices, 16, indices, 24);
}

}  // namespace tev::desktop
