// Scenes fill the design area.
#include "engine/base/Scene.h"

#include "engine/base/Director.h"

namespace tev {

Scene* Scene::Create() {
  return InitAndAutorelease(new Scene());
}

bool Scene::Init() {
  SetIgnoreAnchorPointForPosition(true);
  SetAnchorPoint(Vec2(0.5f, 0.5f));
  SetContentSize(Director::GetInstance()->GetWinSize());
  return true;
}

}  // namespace tev
