// A node that plays skeleton animations on numbered tracks. Each track plays one animation,
// once or looping; a track played once ends at the animation's duration, calls its end
// listener once and keeps showing its last pose. Tracks draw in track order, and a region that
// a higher track animates is shown by that track alone, so a later track can take over what an
// earlier one shows (a star lighting up on track 0, losing its light on track 1).
//
// Time advances in Update, scheduled with the node, so pausing the node or its scene holds
// the animation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonData.h"

namespace tev {

class SkeletonAnimation : public Node {
 public:
  using EndListener = std::function<void(int track)>;

  static constexpr int kMaxTracks = 16;

  // `scale` multiplies the skeleton's own coordinates (not the node's scale). A skeleton
  // whose files are missing or broken gives a node that shows nothing and plays nothing
  // (logged once by the cache), so a missing effect never stops the game.
  static SkeletonAnimation* Create(const std::string& jsonPath, const std::string& atlasPath,
                                   float scale = 1.0f);

  const char* GetKind() const override { return "SkeletonAnimation"; }

  // Starts `name` from its beginning on `track`, replacing what the track played. False
  // (logged) for an unknown animation or a track outside 0..kMaxTracks-1; nothing changes.
  bool SetAnimation(int track, const std::string& name, bool loop);
  // Called when the track's animation, played once, ends; kept across SetAnimation calls.
  void SetTrackEndListener(int track, EndListener listener);

  // Tracks in use: the highest track given an animation or a listener, plus one.
  int GetTrackCount() const { return static_cast<int>(tracks_.size()); }
  // The animation on the track; empty when none.
  std::string GetAnimationName(int track) const;
  bool IsTrackEnded(int track) const;

  void Update(float dt) override;
  void Draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  SkeletonAnimation(std::shared_ptr<const SkeletonData> data, float scale);
  bool Init() override;

 private:
  struct Track {
    std::string name;
    const SkeletonAnimationData* animation = nullptr;
    bool loop = false;
    bool ended = false;
    float elapsed = 0.0f;
    EndListener endListener;
  };

  // True when a track above `track` animates `region`.
  bool IsRegionTakenAbove(size_t track, int region) const;
  Track* TrackAt(int track);

  std::shared_ptr<const SkeletonData> data_;
  float scale_;
  std::vector<Track> tracks_;
  std::vector<Vertex> vertices_;  // reused between frames
  std::vector<uint16_t> indices_;
};

}  // namespace tev
