// The colour layer draws one untextured quad over its content rectangle.
#include "engine/base/LayerColor.h"

#include "engine/render/Renderer.h"

namespace tev {

// Builds a rectangle whose tint and fade live in the node's own colour and opacity, which the draw
// step reads back through the cascade. The sized variant fills the design area first and then
// overrides it.
LayerColor* LayerColor::Create(Color4B color) {
  return InitAndAutorelease(new LayerColor(color));
}

LayerColor* LayerColor::Create(Color4B color, float width, float height) {
  LayerColor* layer = Create(color);
  if (layer != nullptr) layer->SetContentSize(Size(width, height));
  return layer;
}

LayerColor::LayerColor(Color4B color) {
  SetColor(color.Rgb());
  SetOpacity(color.a);
}

void LayerColor::Draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const uint8_t alpha = GetDisplayedOpacity();
  if (alpha == 0) return;
  const Size size = GetContentSize();
  const Color4B color(GetDisplayedColor(), alpha);
  // Corners run counter-clockwise from the bottom left, with v flipped against y; the indices
  // split them into two triangles sharing the diagonal from corner 0 to corner 2.
  const Vertex vertices[4] = {
      {nodeToWorld.Apply({0, 0}), {0, 1}, color},
      {nodeToWorld.Apply({size.width, 0}), {1, 1}, color},
      {nodeToWorld.Apply({size.width, size.height}), {1, 0}, color},
      {nodeToWorld.Apply({0, size.height}), {0, 0}, color},
  };
  static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  renderer.DrawTriangles(nullptr, vertices, 4, kIndices, 6);
}

}  // namespace tev
