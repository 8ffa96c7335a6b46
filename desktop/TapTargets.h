// What a finger could tap on the running screen now, read from the node tree: enabled,
// visible buttons and menu items whose touch listener hears touches (so a screen whose input
// is paused under a popup offers nothing), with their centre on the design area and inside
// every clip above them (a stage scrolled out of the list is not there to tap).
#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace tev {
class Node;
}

namespace tev::desktop {

struct TapTarget {
  Node* node;  // alive while the tree is unchanged
  Rect box;    // world design units

  Vec2 Centre() const { return {box.MidX(), box.MidY()}; }
};

// In drawing order.
std::vector<TapTarget> FindTapTargets(Node* root);

}  // namespace tev::desktop
