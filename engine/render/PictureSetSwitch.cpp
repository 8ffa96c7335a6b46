#include "engine/render/PictureSetSwitch.h"

#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonCache.h"

namespace tev {

namespace {

// The longest the old pictures stay up while the new ones get ready (1 s), as a fade's hold.
constexpr int kMostSteps = 60;

uint64_t& Generation() {
  static uint64_t generation = 0;
  return generation;
}

}  // namespace

PictureSetSwitch::PictureSetSwitch(const std::string& folder, float scale) {
  FileUtils::SetScaledAssets(folder, scale);
  const unsigned threads = std::thread::hardware_concurrency();
  sheets_ = std::make_unique<SheetLoader>(SpriteFrameCache::GetInstance().GetSheetPaths(),
                                          threads == 0 ? 2 : threads);
  pictures_ = TextureCache::GetInstance().ReadAgain();
}

bool PictureSetSwitch::Step(Renderer& renderer) {
  if (done_) return true;
  const TextureCache& textures = TextureCache::GetInstance();
  bool ready = true;
  for (const TextureCache::Replacement& picture : pictures_) {
    const bool shown = renderer.WasDrawnLately(*picture.old) ||
                       textures.HasGreyLookDrawnLately(*picture.old, renderer);
    if (shown && !renderer.Prepare(*picture.fresh)) ready = false;
  }
  if (ready || ++steps_ >= kMostSteps) Finish();
  return done_;
}

void PictureSetSwitch::Finish() {
  if (done_) return;
  done_ = true;
  // Images first: sheets, fonts and skeletons take their pages from the texture cache.
  TextureCache::GetInstance().Replace(pictures_);
  SpriteFrameCache::GetInstance().ShowNewPictures(*sheets_);
  BitmapFont::ReadAllAgain();
  SkeletonCache::GetInstance().ReadPicturesAgain();
  ++Generation();
  // The old pictures go with the last holders here.
  pictures_.clear();
  sheets_.reset();
}

uint64_t PictureSetSwitch::GetGeneration() {
  return Generation();
}

}  // namespace tev
