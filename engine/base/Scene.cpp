// Scenes fill the design area.
#include "engine/base/Scene.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace tev {

Scene* Scene::Create() {
  return InitAndAutorelease(new Scene());
}

bool Scene::Init() {
  FillDesignArea();
  return true;
}

void Scene::SetPicturesKeptReady(std::vector<std::string> paths) {
  keptPaths_ = std::move(paths);
  kept_.clear();
  keptFound_ = false;
}

void Scene::Visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  Node::Visit(renderer, parentToWorld);
  if (!keptFound_) {
    // Frames rather than pictures: a change of picture set gives the same frames new ones.
    keptFound_ = true;
    const SpriteFrameCache& frames = SpriteFrameCache::GetInstance();
    const auto keep = [this](const SpriteFramePtr& frame) {
      if (!frame || frame->GetTexture() == nullptr) return;
      const bool known = std::any_of(kept_.begin(), kept_.end(), [&frame](const auto& k) {
        return k->GetTexture() == frame->GetTexture();
      });
      if (!known) kept_.push_back(frame);
    };
    for (const std::string& path : keptPaths_) {
      const std::string sheet = ".plist";
      if (path.size() > sheet.size() &&
          path.compare(path.size() - sheet.size(), sheet.size(), sheet) == 0) {
        for (const std::string& name : frames.GetFrameNames(path)) {
          keep(frames.GetSpriteFrameByName(name));
        }
      } else {
        keep(frames.GetFrameFromFileOrName(path));
      }
    }
  }
  // After the scene's own pictures, so those come first.
  for (const SpriteFramePtr& frame : kept_) renderer.PrepareLater(*frame->GetTexture());
}

}  // namespace tev
