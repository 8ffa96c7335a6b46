// Shows its children only inside a rectangle: the stencil node's content box, or a region set
// directly, both in this node's space. Turned or scaled, the clip is the box's axis-aligned
// bounds on screen. The stencil itself is not drawn.
#pragma once

#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"

namespace tev {

class ClippingNode : public Node {
 public:
  static ClippingNode* Create();
  static ClippingNode* Create(Node* stencil);

  const char* GetKind() const override { return "ClippingNode"; }

  void SetStencil(Node* stencil) { stencil_ = stencil; }
  Node* GetStencil() const { return stencil_.Get(); }
  // Used when there is no stencil.
  void SetClippingRegion(const Rect& region) { region_ = region; }
  Rect GetClippingRegion() const { return region_; }
  // Kept for callers that set it: a rectangular stencil has no partly transparent pixels.
  void SetAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float GetAlphaThreshold() const { return alphaThreshold_; }

  // Where the children show, in world units.
  Rect GetClipInWorld() const;

  void Visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  ClippingNode() = default;

 private:
  Rect ClipFor(const AffineTransform& toWorld) const;

  RefPtr<Node> stencil_;
  Rect region_;
  float alphaThreshold_ = 1.0f;
};

}  // namespace tev
