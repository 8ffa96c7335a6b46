/*
 * Clips a subtree by setting a world-space rectangle on the renderer around the ordinary visit of
 * the node.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace tev {

ClippingNode* ClippingNode::Create() {
  return InitAndAutorelease(new ClippingNode());
}

ClippingNode* ClippingNode::Create(Node* stencil) {
  ClippingNode* node = Create();
  if (node != nullptr) node->SetStencil(stencil);
  return node;
}

Rect ClippingNode::ClipFor(const AffineTransform& toWorld) const {
  // The stencil is placed as if it were a child of this node; its own parent, if any, plays no
  // part.
  if (stencil_) {
    return toWorld.Concat(stencil_->GetNodeToParentTransform())
        .ApplyToRect(Rect({0, 0}, stencil_->GetContentSize()));
  }
  return toWorld.ApplyToRect(region_);
}

Rect ClippingNode::GetClipInWorld() const {
  return ClipFor(GetNodeToWorldTransform());
}

void ClippingNode::Visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!IsVisible()) return;
  // Each push needs its pop, so the return for a hidden node comes before it.
  renderer.PushClipRect(ClipFor(parentToWorld.Concat(GetNodeToParentTransform())));
  Node::Visit(renderer, parentToWorld);
  renderer.PopClipRect();
}

}  // namespace tev
