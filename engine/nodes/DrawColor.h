// The colour a node draws with: its displayed (cascaded) colour and opacity together.
#pragma once

#include "engine/base/Node.h"

namespace tev {

inline Color4B DrawColor(const Node& node) {
  return Color4B(node.GetDisplayedColor(), node.GetDisplayedOpacity());
}

// Channel by channel product, as two tints over each other.
inline Color4B Modulate(Color4B a, Color4B b) {
  return {uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255),
          uint8_t(a.a * b.a / 255)};
}

}  // namespace tev
