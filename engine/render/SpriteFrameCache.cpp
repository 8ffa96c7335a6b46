/*
 * Turns decoded sheets and loose images into shared frames. MakeFrames checks a whole sheet and
 * builds its frames without touching the name maps; AddSheet then enters them, while
 * ShowNewPictures copies their pictures into the frames already held. Sheets read in the
 * background wait in loader_ until FinishBackgroundSheets adds them, which the methods that use
 * sheet frames call first. sheetFrames_ records which sheets are in, so that none is added twice.
 */
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureCache.h"

namespace tev {

namespace {

bool FitsTexture(const SheetFrame& frame, const Texture& texture) {
  // Sizes are given upright, so a rotated frame swaps them: 30 x 50 covers 50 x 30 pixels of the
  // sheet.
  const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
  const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
  return frame.rect.origin.x >= 0 && frame.rect.origin.y >= 0 &&
         frame.rect.origin.x + w <= float(texture.GetPixelsWide()) &&
         frame.rect.origin.y + h <= float(texture.GetPixelsHigh());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::GetInstance() {
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::AddSpriteFramesWithFile(std::string_view plistPath) {
  // Waiting sheets go in first: this one may be among them, and where names clash the sheet asked
  // for last has to win.
  FinishBackgroundSheets();
  if (sheetFrames_.count(std::string(plistPath)) != 0) return true;
  SheetLoader loader({std::string(plistPath)}, 1);
  // Wait blocks until the sheet is decoded. AddSheet works on the loader's own copy, so the loader
  // has to outlive the call.
  return AddSheet(loader.Wait(0));
}

void SpriteFrameCache::AddSpriteFramesInBackground(std::vector<std::string> plistPaths) {
  // The earlier batch is added before loader_ is replaced, and its sheets then count as present in
  // the test below.
  FinishBackgroundSheets();
  // Sheets already here are not read again (the game started a second time in one process).
  plistPaths.erase(
      std::remove_if(plistPaths.begin(), plistPaths.end(),
                     [this](const std::string& path) { return sheetFrames_.count(path) != 0; }),
      plistPaths.end());
  // The standard lets this be 0 when the number is unknown.
  unsigned threads = std::thread::hardware_concurrency();
  loader_ = std::make_unique<SheetLoader>(std::move(plistPaths), threads == 0 ? 2 : threads);
}

void SpriteFrameCache::FinishBackgroundSheets() const {
  if (loader_ == nullptr) return;
  // Taken out of loader_ before any sheet is added, so a lookup made meanwhile would find nothing
  // waiting instead of starting the same work again.
  const std::unique_ptr<SheetLoader> loader = std::move(loader_);
  auto* self = const_cast<SpriteFrameCache*>(this);
  for (size_t i = 0; i < loader->GetCount(); ++i) self->AddSheet(loader->Wait(i));
}

// Moves the textures out of `loaded`, so a sheet can be passed here only once.
std::optional<std::vector<SpriteFramePtr>> SpriteFrameCache::MakeFrames(LoadedSheet& loaded) const {
  const std::string& path = loaded.plistPath;
  if (!loaded.sheet || !loaded.error.empty()) {
    Log("SpriteFrameCache: %s: %s", path.c_str(), loaded.error.c_str());
    return std::nullopt;
  }
  // A sheet image already read for the cache is the one its frames share.
  std::map<std::string, std::shared_ptr<Texture>> pages;
  for (auto& [name, page] : loaded.pages) {
    pages[name] = TextureCache::GetInstance().Adopt(page.imagePath, std::move(page.texture));
    // The cached one may be of another picture set, whose pixels the sheet does not list.
    if (pages[name]->GetScale() != loaded.scale) {
      Log("SpriteFrameCache: %s: %s is cached from another picture set", path.c_str(),
          page.imagePath.c_str());
      return std::nullopt;
    }
  }
  // Every frame is checked before the first is made, so a sheet with one bad frame yields none at
  // all.
  for (const SheetFrame& f : loaded.sheet->frames) {
    if (!FitsTexture(f, *pages.at(f.textureFileName))) {
      Log("SpriteFrameCache: broken sheet %s: frame \"%s\" lies outside its image", path.c_str(),
          f.name.c_str());
      return std::nullopt;
    }
  }

  // Sheets list pixels; frames measure design units.
  std::vector<SpriteFramePtr> frames;
  for (const SheetFrame& f : loaded.sheet->frames) {
    const std::shared_ptr<Texture>& texture = pages.at(f.textureFileName);
    // At a scale of 2, a frame 100 pixels wide measures 50 units.
    const float s = texture->GetScale();
    const Rect rect(f.rect.origin.x / s, f.rect.origin.y / s, f.rect.size.width / s,
                    f.rect.size.height / s);
    frames.push_back(
        SpriteFrame::Make(texture, rect, f.rotated, Vec2(f.offset.x / s, f.offset.y / s),
                          Size(f.sourceSize.width / s, f.sourceSize.height / s), f.name));
  }
  return frames;
}

bool SpriteFrameCache::AddSheet(LoadedSheet& loaded) {
  // Also catches a path listed twice in one background batch, which would otherwise enter its
  // names twice.
  if (sheetFrames_.count(loaded.plistPath) != 0) return true;
  const auto frames = MakeFrames(loaded);
  if (!frames) return false;
  // Recorded only after success, so a sheet that failed can be tried again.
  std::vector<std::string>& names = sheetFrames_[loaded.plistPath];
  for (const SpriteFramePtr& frame : *frames) {
    // Replaces the entry, not the picture: holders of an earlier frame of this name keep the old
    // one.
    frames_[frame->GetName()] = frame;
    names.push_back(frame->GetName());
  }
  return true;
}

void SpriteFrameCache::ShowNewPictures(SheetLoader& sheets) {
  FinishBackgroundSheets();
  for (size_t i = 0; i < sheets.GetCount(); ++i) {
    LoadedSheet& loaded = sheets.Wait(i);
    const auto fresh = MakeFrames(loaded);
    if (!fresh) {
      Log("SpriteFrameCache: %s keeps the pictures it showed", loaded.plistPath.c_str());
      continue;
    }
    std::vector<std::string>& names = sheetFrames_[loaded.plistPath];
    for (const SpriteFramePtr& frame : *fresh) {
      // The lookup creates an empty entry for a name not seen before, filled below. Frames that
      // the new sheet no longer lists stay, with their old picture.
      SpriteFramePtr& held = frames_[frame->GetName()];
      if (held) {
        held->ShowPictureOf(*frame);
      } else {
        held = frame;
        names.push_back(frame->GetName());
      }
    }
  }
  TextureCache& textures = TextureCache::GetInstance();
  for (auto& [path, frame] : imageFrames_) {
    const std::shared_ptr<Texture> texture = textures.Find(path);
    // An image that the texture cache does not hold now, or holds unchanged, keeps its picture.
    if (texture != nullptr && texture != frame->GetTexture()) {
      frame->ShowPictureOf(*SpriteFrame::WholeTexture(texture));
    }
  }
}

SpriteFramePtr SpriteFrameCache::GetSpriteFrameByName(std::string_view name) const {
  FinishBackgroundSheets();
  const auto found = frames_.find(std::string(name));
  return found == frames_.end() ? SpriteFramePtr() : found->second;
}

SpriteFramePtr SpriteFrameCache::GetFrameFromFileOrName(std::string_view name) const {
  TextureCache& textures = TextureCache::GetInstance();
  // A file takes precedence over a frame of the same name; if it cannot be loaded, the name is
  // still tried below.
  if (textures.HasImageFile(name)) {
    if (auto texture = textures.AddImage(name)) {
      // A download (an absolute path) may be replaced on disk and forgotten by the texture
      // cache: its frame is not kept here.
      if (name.front() == '/') return SpriteFrame::WholeTexture(texture, std::string(name));
      SpriteFramePtr& frame = imageFrames_[std::string(name)];
      // The texture cache may have read the image again since; the kept frame is then replaced,
      // and sprites holding the old one are not changed.
      if (!frame || frame->GetTexture() != texture) {
        frame = SpriteFrame::WholeTexture(texture, std::string(name));
      }
      return frame;
    }
  }
  return GetSpriteFrameByName(name);
}

std::vector<std::string> SpriteFrameCache::GetSheetPaths() const {
  FinishBackgroundSheets();
  std::vector<std::string> paths;
  for (const auto& [path, names] : sheetFrames_) paths.push_back(path);
  return paths;
}

const std::vector<std::string>& SpriteFrameCache::GetFrameNames(
    const std::string& sheetPath) const {
  FinishBackgroundSheets();
  // A lasting empty list, since the method returns a reference. References to real lists survive
  // the adding of other sheets but end with RemoveAll.
  static const std::vector<std::string> none;
  const auto found = sheetFrames_.find(sheetPath);
  return found == sheetFrames_.end() ? none : found->second;
}

void SpriteFrameCache::RemoveAll() {
  // Goes first and without adding its sheets. Frames still held elsewhere live on through their
  // own references.
  loader_.reset();
  frames_.clear();
  imageFrames_.clear();
  sheetFrames_.clear();
}

}  // namespace tev
