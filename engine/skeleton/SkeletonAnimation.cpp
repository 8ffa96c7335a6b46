#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace tev {

namespace {

// Frame times summed in floats fall a hair short of the exact duration: 30 frames of 1/60 s
// must end a 0.5 s animation on the 30th frame.
constexpr float kEndTolerance = 1e-4f;

}  // namespace

SkeletonAnimation* SkeletonAnimation::Create(const std::string& jsonPath,
                                             const std::string& atlasPath, float scale) {
  return InitAndAutorelease(
      new SkeletonAnimation(SkeletonCache::GetInstance().Get(jsonPath, atlasPath), scale));
}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, float scale)
    : data_(std::move(data)), scale_(scale) {}

bool SkeletonAnimation::Init() {
  ScheduleUpdate();
  return true;
}

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track) {
  if (track < 0 || track >= kMaxTracks) {
    Log("Skeleton: track %d out of range 0..%d", track, kMaxTracks - 1);
    return nullptr;
  }
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return &tracks_[static_cast<size_t>(track)];
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  if (!data_) return false;  // the cache has reported the missing skeleton
  const SkeletonAnimationData* animation = data_->FindAnimation(name);
  if (animation == nullptr) {
    Log("Skeleton: no animation \"%s\" in %s", name.c_str(), data_->name.c_str());
    return false;
  }
  Track* t = TrackAt(track);
  if (t == nullptr) return false;
  t->name = name;
  t->animation = animation;
  t->loop = loop;
  t->ended = false;
  t->elapsed = 0.0f;
  return true;
}

void SkeletonAnimation::SetTrackEndListener(int track, EndListener listener) {
  if (Track* t = TrackAt(track)) t->endListener = std::move(listener);
}

std::string SkeletonAnimation::GetAnimationName(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return {};
  return tracks_[static_cast<size_t>(track)].name;
}

bool SkeletonAnimation::IsTrackEnded(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return false;
  return tracks_[static_cast<size_t>(track)].ended;
}

void SkeletonAnimation::Update(float dt) {
  // A listener may remove this node or start animations: keep the node alive, look the track
  // up again after each call, and call listeners only after the track's state is settled.
  RefGuard guard(this);
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& track = tracks_[i];
    if (track.animation == nullptr || track.ended) continue;
    track.elapsed += dt;
    if (track.loop || track.elapsed < track.animation->duration - kEndTolerance) continue;
    track.elapsed = track.animation->duration;
    track.ended = true;
    if (EndListener listener = track.endListener) listener(static_cast<int>(i));
  }
}

bool SkeletonAnimation::IsRegionTakenAbove(size_t track, int region) const {
  for (size_t above = track + 1; above < tracks_.size(); ++above) {
    const SkeletonAnimationData* animation = tracks_[above].animation;
    if (animation != nullptr && animation->UsesRegion(region)) return true;
  }
  return false;
}

void SkeletonAnimation::Draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!data_ || !data_->page) return;
  const Texture& page = *data_->page;
  // Regions list page pixels: the texture coordinates are their share of the page, and their
  // size on screen is in design units (a page drawn finer covers the same area).
  const float pixelsPerUnit = page.GetScale();
  const float pageWide = static_cast<float>(page.GetPixelsWide());
  const float pageHigh = static_cast<float>(page.GetPixelsHigh());
  const Color3B tint = GetDisplayedColor();
  const float opacity = GetDisplayedOpacity() / 255.0f;

  // Parts draw in list order, batched while their blend stays the same.
  SkeletonBlend batchBlend = SkeletonBlend::Normal;
  const auto flush = [&] {
    if (indices_.empty()) return;
    renderer.SetBlendMode(batchBlend == SkeletonBlend::Additive ? BlendMode::Additive
                                                                : BlendMode::Alpha);
    renderer.DrawTriangles(&page, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
  };

  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i < tracks_.size(); ++i) {
    const Track& track = tracks_[i];
    if (track.animation == nullptr) continue;
    const float time = AnimationTime(*track.animation, track.elapsed, track.loop);
    for (const SkeletonPart& part : track.animation->parts) {
      if (IsRegionTakenAbove(i, part.region)) continue;
      const SkeletonKey pose = EvaluateKeys(part.keys, time);
      const float alpha = pose.alpha * opacity;
      if (alpha <= 0.0f) continue;
      if (part.blend != batchBlend || vertices_.size() + 4 > 65535) {
        flush();
        batchBlend = part.blend;
      }
      const SkeletonRegion& region = data_->atlas.regions[static_cast<size_t>(part.region)];

      // The region's centre sits at the part's position; clockwise rotation with y up.
      const float halfW = region.width / pixelsPerUnit * 0.5f * pose.scaleX * scale_;
      const float halfH = region.height / pixelsPerUnit * 0.5f * pose.scaleY * scale_;
      const float radians = DegreesToRadians(pose.rotation);
      const float c = std::cos(radians);
      const float s = std::sin(radians);
      const Vec2 centre(pose.x * scale_, pose.y * scale_);
      const Vec2 corners[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
      const float u0 = region.x / pageWide;
      const float u1 = (region.x + region.width) / pageWide;
      const float v0 = region.y / pageHigh;
      const float v1 = (region.y + region.height) / pageHigh;
      const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
      const Color4B color(tint, static_cast<uint8_t>(std::lround(alpha * 255.0f)));

      const auto first = static_cast<uint16_t>(vertices_.size());
      for (int k = 0; k < 4; ++k) {
        const Vec2 p = corners[k];
        const Vec2 local(centre.x + p.x * c + p.y * s, centre.y - p.x * s + p.y * c);
        vertices_.push_back(Vertex{nodeToWorld.Apply(local), uvs[k], color});
      }
      for (const int corner : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(static_cast<uint16_t>(first + corner));
      }
    }
  }
  flush();
  if (batchBlend != SkeletonBlend::Normal) renderer.SetBlendMode(BlendMode::Alpha);
}

}  // namespace tev
