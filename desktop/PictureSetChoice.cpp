/*
 * Lets a switch through only after the reading has held exactly still, then tests it against a
 * limit that depends on the set in use.
 */
#include "desktop/PictureSetChoice.h"

namespace tev::desktop {

namespace {

constexpr int kSettleFrames = 15;
constexpr float kFinerAbove = 1.1f;
constexpr float kPlainBelow = 0.9f;

}  // namespace

std::optional<bool> PictureSetChoice::Update(float pixelsPerDesignUnit) {
  if (pixelsPerDesignUnit != last_) {
    last_ = pixelsPerDesignUnit;
    steadyFrames_ = 0;
    return std::nullopt;
  }
  if (steadyFrames_ < kSettleFrames) ++steadyFrames_;
  if (steadyFrames_ < kSettleFrames) return std::nullopt;
  // At 1.05 either set stays: above 0.9, yet not above 1.1.
  const bool wanted =
      finer_ ? pixelsPerDesignUnit >= kPlainBelow : pixelsPerDesignUnit > kFinerAbove;
  if (wanted == finer_) return std::nullopt;
  finer_ = wanted;
  return finer_;
}

}  // namespace tev::desktop
