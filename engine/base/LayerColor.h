// A layer filled with one colour; its alpha is the node's opacity. Full-screen unless given a
// size.
#pragma once

#include "engine/base/Layer.h"

namespace tev {

class LayerColor : public Layer {
 public:
  static LayerColor* Create(Color4B color);
  static LayerColor* Create(Color4B color, float width, float height);
  const char* GetKind() const override { return "LayerColor"; }

  void Draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  explicit LayerColor(Color4B color);
};

}  // namespace tev
