/*
 * Draws a subtree inside a clip rectangle worked out anew on each visit from the stencil or the
 * region. The rectangle is pushed before Node::Visit and popped after it; the two calls must stay
 * paired, so the early return for a hidden node comes before the push.
 */
#include "engine/nodes/ClippingNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace tev {

namespace {

Rect WorldBounds(const AffineTransform& toWorld, const Rect& local) {
  // A turn can make any corner the outermost, so all four count: a 10 x 10 box turned by 45
  // degrees gives bounds about 14.1 wide.
  const Vec2 corners[4] = {
      toWorld.Apply({local.MinX(), local.MinY()}), toWorld.Apply({local.MaxX(), local.MinY()}),
      toWorld.Apply({local.MaxX(), local.MaxY()}), toWorld.Apply({local.MinX(), local.MaxY()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

ClippingNode* ClippingNode::Create() {
  return InitAndAutorelease(new ClippingNode());
}

ClippingNode* ClippingNode::Create(Node* stencil) {
  ClippingNode* node = Create();
  if (node != nullptr) node->SetStencil(stencil);
  return node;
}

void ClippingNode::Visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!IsVisible()) return;
  const AffineTransform toWorld = parentToWorld.Concat(GetNodeToParentTransform());
  Rect clip;
  if (stencil_) {
    const AffineTransform stencilToWorld = toWorld.Concat(stencil_->GetNodeToParentTransform());
    clip = WorldBounds(stencilToWorld, Rect({0, 0}, stencil_->GetContentSize()));
  } else {
    clip = WorldBounds(toWorld, region_);
  }
  renderer.PushClipRect(clip);
  Node::Visit(renderer, parentToWorld);
  renderer.PopClipRect();
}

}  // namespace tev
