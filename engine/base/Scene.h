// A scene: the root of one screen's node tree, the size of the design area. The director runs
// one scene at a time.
#pragma once

#include "engine/base/Node.h"

namespace tev {

class Scene : public Node {
 public:
  static Scene* Create();
  const char* GetKind() const override { return "Scene"; }

 protected:
  Scene() = default;
  bool Init() override;
};

}  // namespace tev
