// A scene: the root of one screen's node tree, the size of the design area. The director runs
// one scene at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Node.h"
#include "engine/render/SpriteFrame.h"

namespace tev {

class Scene : public Node {
 public:
  static Scene* Create();
  const char* GetKind() const override { return "Scene"; }

  // The sheets (".plist" paths) and packaged images that the popups and effects this scene
  // may open draw from. While the scene is drawn a window gets their pictures ready behind
  // the frames it shows, never waited for, and keeps them: a popup's first frame then
  // decodes and uploads nothing.
  void SetPicturesKeptReady(std::vector<std::string> paths);
  void Visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  Scene() = default;
  bool Init() override;

 private:
  std::vector<std::string> keptPaths_;
  std::vector<SpriteFramePtr> kept_;  // a frame of each picture, found at the first draw
  bool keptFound_ = true;
};

}  // namespace tev
