// Layers fill the design area.
#include "engine/base/Layer.h"

namespace tev {

Layer* Layer::Create() {
  return InitAndAutorelease(new Layer());
}

bool Layer::Init() {
  FillDesignArea();
  return true;
}

}  // namespace tev
