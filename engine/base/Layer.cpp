// Layers fill the design area.
#include "engine/base/Layer.h"

#include "engine/base/Director.h"

namespace tev {

Layer* Layer::Create() {
  return InitAndAutorelease(new Layer());
}

bool Layer::Init() {
  SetIgnoreAnchorPointForPosition(true);
  SetAnchorPoint(Vec2(0.5f, 0.5f));
  SetContentSize(Director::GetInstance()->GetWinSize());
  return true;
}

}  // namespace tev
