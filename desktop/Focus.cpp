/*
 * Picks which tap target has the focus from a list the caller passes in on each call. Between
 * calls it keeps only the node's address and its last centre. Current finds the node again by
 * address, Show falls back to the target nearest the remembered centre, and Move scores the
 * targets lying in the arrow's direction.
 */
#include "desktop/Focus.h"

#include <cmath>
#include <limits>

#include "engine/base/Director.h"

namespace tev::desktop {

namespace {

// Across the way it moves counts this much more than along it, so the next button in a row
// or column wins over a nearer one off to the side.
constexpr float kAcrossWeight = 2.0f;

float DistanceSquared(Vec2 a, Vec2 b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Along and across the way of `direction`, design y up.
bool Components(KeyCode direction, Vec2 d, float* along, float* across) {
  switch (direction) {
    case KeyCode::Right:
      *along = d.x, *across = d.y;
      return true;
    case KeyCode::Left:
      *along = -d.x, *across = d.y;
      return true;
    case KeyCode::Up:
      *along = d.y, *across = d.x;
      return true;
    case KeyCode::Down:
      *along = -d.y, *across = d.x;
      return true;
    default:
      return false;
  }
}

}  // namespace

// The result points into `targets`, so it is good only while that vector is unchanged.
const TapTarget* Focus::Current(const std::vector<TapTarget>& targets) const {
  if (!shown_) return nullptr;
  for (const TapTarget& target : targets) {
    if (target.node == node_) return &target;
  }
  return nullptr;
}

void Focus::FocusOn(const TapTarget& target) {
  node_ = target.node;
  where_ = target.Centre();
}

void Focus::Show(const std::vector<TapTarget>& targets) {
  // Must come before the check below, as Current answers null while the focus is hidden; a hidden
  // focus whose button remains thus returns to it.
  shown_ = true;
  if (Current(targets) != nullptr || targets.empty()) return;
  const Size design = Director::GetInstance()->GetWinSize();
  const Vec2 from = where_.value_or(Vec2(design.width / 2, design.height / 2));
  const TapTarget* nearest = &targets.front();
  for (const TapTarget& target : targets) {
    if (DistanceSquared(target.Centre(), from) < DistanceSquared(nearest->Centre(), from)) {
      nearest = &target;
    }
  }
  FocusOn(*nearest);
}

void Focus::Move(KeyCode direction, const std::vector<TapTarget>& targets) {
  const TapTarget* from = Current(targets);
  if (from == nullptr) {
    Show(targets);
    return;
  }
  const TapTarget* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const TapTarget& target : targets) {
    float along = 0, across = 0;
    const Vec2 d = target.Centre() - from->Centre();
    // Drops the focused target itself (along is 0) and those behind or less than one unit ahead.
    // If none is left, the focus stays put.
    if (!Components(direction, d, &along, &across) || along < 1.0f) continue;
    // For Right, a target 100 ahead scores 100, while one 60 ahead and 30 off scores 60 + 2 * 30 =
    // 120, so the farther but aligned one wins.
    const float score = along + kAcrossWeight * std::fabs(across);
    if (score < bestScore) {
      bestScore = score;
      best = &target;
    }
  }
  if (best != nullptr) FocusOn(*best);
}

}  // namespace tev::desktop
