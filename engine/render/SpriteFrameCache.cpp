#include "engine/render/SpriteFrameCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureCache.h"

namespace tev {

namespace {

std::string Folder(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool FitsTexture(const SheetFrame& frame, const Texture& texture) {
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
  const std::string path(plistPath);
  if (sheetFrames_.count(path) != 0) return true;

  const auto xml = FileUtils::ReadText(path);
  if (!xml) {
    Log("SpriteFrameCache: no such sheet: %s", path.c_str());
    return false;
  }
  std::string error;
  const auto sheet = ParseSpriteSheet(*xml, &error);
  if (!sheet) {
    Log("SpriteFrameCache: broken sheet %s: %s", path.c_str(), error.c_str());
    return false;
  }
  const std::string imagePath = Folder(path) + sheet->textureFileName;
  auto texture = TextureCache::GetInstance().AddImage(imagePath);
  if (texture == nullptr) {
    Log("SpriteFrameCache: sheet %s has no image %s", path.c_str(), imagePath.c_str());
    return false;
  }
  for (const SheetFrame& f : sheet->frames) {
    if (!FitsTexture(f, *texture)) {
      Log("SpriteFrameCache: broken sheet %s: frame \"%s\" lies outside its image", path.c_str(),
          f.name.c_str());
      return false;
    }
  }

  std::vector<std::string>& names = sheetFrames_[path];
  for (const SheetFrame& f : sheet->frames) {
    frames_[f.name] = SpriteFrame::Make(texture, f.rect, f.rotated, f.offset, f.sourceSize, f.name);
    names.push_back(f.name);
  }
  return true;
}

SpriteFramePtr SpriteFrameCache::GetSpriteFrameByName(std::string_view name) const {
  const auto found = frames_.find(std::string(name));
  return found == frames_.end() ? SpriteFramePtr() : found->second;
}

SpriteFramePtr SpriteFrameCache::GetFrameFromFileOrName(std::string_view name) const {
  TextureCache& textures = TextureCache::GetInstance();
  if (textures.HasImageFile(name)) {
    if (auto texture = textures.AddImage(name))
      return SpriteFrame::WholeTexture(texture, std::string(name));
  }
  return GetSpriteFrameByName(name);
}

const std::vector<std::string>& SpriteFrameCache::GetFrameNames(
    const std::string& sheetPath) const {
  static const std::vector<std::string> none;
  const auto found = sheetFrames_.find(sheetPath);
  return found == sheetFrames_.end() ? none : found->second;
}

void SpriteFrameCache::RemoveAll() {
  frames_.clear();
  sheetFrames_.clear();
}

}  // namespace tev
