// A fresh director for every case, with a running scene to hang nodes on.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"

namespace tev {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director_ = Director::GetInstance();
    director_->Reset();
    scene_ = Scene::Create();
    director_->RunWithScene(scene_);
  }
  void TearDown() override { director_->Reset(); }

  void StepFrames(int count) { director_->StepFrames(count); }

  Director* director_ = nullptr;
  Scene* scene_ = nullptr;  // owned by the director
};

// Counts destructions, to watch lifetimes.
class ProbeNode : public Node {
 public:
  static ProbeNode* Create(int* destroyed) {
    auto* node = new ProbeNode(destroyed);
    node->Autorelease();
    return node;
  }

 private:
  explicit ProbeNode(int* destroyed) : destroyed_(destroyed) {}
  ~ProbeNode() override { ++*destroyed_; }
  int* destroyed_;
};

}  // namespace tev
