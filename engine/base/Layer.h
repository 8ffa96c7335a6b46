// A full-screen layer: a node the size of the design area, positioned by its bottom-left
// corner. Screens and popups derive from it.
#pragma once

#include "engine/base/Node.h"

namespace tev {

class Layer : public Node {
 public:
  static Layer* Create();
  const char* GetKind() const override { return "Layer"; }

 protected:
  Layer() = default;
  bool Init() override;
};

}  // namespace tev
