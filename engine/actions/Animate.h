// Frame animation: a list of frames shown one after another, each for the same delay, a
// number of loops. The frames are the renderer's sprite frames, handled here as Ref; the node
// shows them through its frame hooks (Node::GetAnimationFrame / SetAnimationFrame, which a
// sprite overrides), so this action needs no rendering code.
//
// Frame i of a round is shown from i * delay until (i + 1) * delay. When the action ends or is
// stopped, the node gets back the frame it showed before, if the animation asks for that.
#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace tev {

class Animation : public Ref {
 public:
  // Any Ref-derived frame type (sprite frames) converts here.
  template <typename Frame>
  static Animation* Create(const std::vector<Frame*>& frames, float delayPerFrame,
                           unsigned loops = 1) {
    return CreateWithFrames(std::vector<Ref*>(frames.begin(), frames.end()), delayPerFrame, loops);
  }
  static Animation* CreateWithFrames(const std::vector<Ref*>& frames, float delayPerFrame,
                                     unsigned loops);

  const std::vector<RefPtr<Ref>>& GetFrames() const { return frames_; }
  float GetDelayPerFrame() const { return delayPerFrame_; }
  unsigned GetLoops() const { return loops_; }
  float GetDuration() const;
  // On by default: the node shows its earlier frame again when the animation ends.
  void SetRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool GetRestoreOriginalFrame() const { return restoreOriginalFrame_; }

 private:
  Animation(std::vector<RefPtr<Ref>> frames, float delayPerFrame, unsigned loops);
  std::vector<RefPtr<Ref>> frames_;
  float delayPerFrame_;
  unsigned loops_;
  bool restoreOriginalFrame_ = true;
};

class Animate : public ActionInterval {
 public:
  static Animate* Create(Animation* animation);
  void StartWithTarget(Node* target) override;
  void Stop() override;
  void Update(float progress) override;
  Animation* GetAnimation() const { return animation_.Get(); }

 private:
  explicit Animate(Animation* animation);
  RefPtr<Animation> animation_;
  RefPtr<Ref> originalFrame_;
  long shown_ = -1;  // index (over all loops) of the frame last set
};

}  // namespace tev
