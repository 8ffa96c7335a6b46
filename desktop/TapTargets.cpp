/*
 * Walks the node tree depth first, parents before children, carrying a clip rectangle that starts
 * as the design area and shrinks at each clipping node. A node is listed when it accepts touches
 * and the centre of its world box lies inside that clip.
 */
#include "desktop/TapTargets.h"

#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Menu.h"

namespace tev::desktop {

namespace {

bool HearsTouches(const Node& node) {
  for (const EventListener* listener : node.GetEventDispatcher()->GetListenersForTarget(&node)) {
    if (listener->GetType() == EventListener::Type::TouchOneByOne && listener->IsEnabled() &&
        !listener->IsPaused()) {
      return true;
    }
  }
  return false;
}

bool IsTappable(Node& node) {
  if (const auto* button = dynamic_cast<const Button*>(&node)) {
    return button->IsEnabled() && HearsTouches(*button);
  }
  if (const auto* item = dynamic_cast<const MenuItem*>(&node)) {
    // An item is judged by its menu's listener, not its own, so one whose direct parent is no Menu
    // is left out.
    const auto* menu = dynamic_cast<const Menu*>(item->GetParent());
    return item->IsEnabled() && menu != nullptr && menu->IsEnabled() && HearsTouches(*menu);
  }
  return false;
}

void Collect(Node& node, Rect clip, std::vector<TapTarget>& out) {
  if (!node.IsVisible()) return;
  if (const auto* clipping = dynamic_cast<const ClippingNode*>(&node)) {
    // `clip` is this call's own copy, so the narrowing reaches the node's descendants but not its
    // siblings.
    clip = clip.Intersection(clipping->GetClipInWorld());
  }
  if (IsTappable(node)) {
    const Rect box =
        node.GetNodeToWorldTransform().ApplyToRect(Rect({0, 0}, node.GetContentSize()));
    const Vec2 centre(box.MidX(), box.MidY());
    if (box.size.width > 0 && box.size.height > 0 && clip.ContainsPoint(centre)) {
      out.push_back({&node, box});
    }
  }
  for (Node* child : node.GetChildren()) Collect(*child, clip, out);
}

}  // namespace

std::vector<TapTarget> FindTapTargets(Node* root) {
  std::vector<TapTarget> targets;
  if (root == nullptr) return targets;
  const Size design = Director::GetInstance()->GetWinSize();
  Collect(*root, Rect(0, 0, design.width, design.height), targets);
  return targets;
}

}  // namespace tev::desktop
