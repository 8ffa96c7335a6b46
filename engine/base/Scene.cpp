// Scenes fill the design area.
#include "engine/base/Scene.h"

namespace tev {

Scene* Scene::Create() {
  return InitAndAutorelease(new Scene());
}

bool Scene::Init() {
  FillDesignArea();
  return true;
}

}  // namespace tev
