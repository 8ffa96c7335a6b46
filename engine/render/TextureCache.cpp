/*
 * Keeps one shared texture per path as the caller wrote it, and grey copies of sprite frames made
 * on request. AddImage resolves a path to a file, loads it and remembers the outcome, failures
 * included. Changing the picture set takes two steps: ReadAgain gathers new textures without
 * touching the cache, and Replace then puts them in. The grey copies are cut from the pixels of
 * the colour textures, so Replace and RemoveAll drop them along with what they came from.
 */
#include "engine/render/TextureCache.h"

#include <cmath>

#include "engine/base/FrameCosts.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/PictureDecoder.h"

namespace tev {

TextureCache& TextureCache::GetInstance() {
  static TextureCache cache;
  return cache;
}

std::shared_ptr<Texture> TextureCache::AddImage(std::string_view path) {
  const std::string key(path);
  // A stored null counts as found, so a path that failed is neither read nor logged again until
  // its entry is removed or filled by Adopt.
  if (auto found = textures_.find(key); found != textures_.end()) return found->second;

  std::shared_ptr<Texture> texture;
  const FileUtils::Resolved file = FileUtils::Resolve(path);
  // Stands as the reason for packaged files, since FromImageFile returns no message of its own.
  std::string error = "not PNG, WebP or another format SDL_image reads";
  if (!FileUtils::IsInWritableFolder(file.fullPath)) {
    // Packaged: a PNG is decoded when first drawn (a window's on a worker, ahead of need).
    if (FileUtils::Exists(file.fullPath)) texture = Texture::FromImageFile(file.fullPath);
  } else if (auto bytes = FileUtils::ReadBytes(file.fullPath)) {
    // What lies in the writable folder came from outside: read as such, whatever its name.
    FrameCosts& costs = FrameCosts::Current();
    CostTimer decoding(costs.decodeSeconds);
    ++costs.decodes;
    costs.Note(file.fullPath);
    texture = DecodeOutsidePicture(bytes->data(), bytes->size(), &error);
    // With a source path the pixels can be released and decoded again; Texture::DecodeFile repeats
    // the writable-folder test and so picks the outside decoder again.
    if (texture != nullptr) texture->SetSourcePath(file.fullPath);
  }
  if (texture != nullptr) {
    // Set before the texture enters the cache, because the scale must not change once it is
    // shared.
    texture->SetScale(file.scale);
  } else if (FileUtils::Exists(file.fullPath)) {
    Log("TextureCache: not a readable image: %s: %s", key.c_str(), error.c_str());
  } else {
    Log("TextureCache: no such image: %s", key.c_str());
  }
  textures_.emplace(key, texture);
  return texture;
}

std::shared_ptr<Texture> TextureCache::Adopt(std::string_view path,
                                             std::shared_ptr<Texture> decoded) {
  auto& cached = textures_[std::string(path)];
  // A texture already cached wins and the newly decoded one is dropped, so users of the path keep
  // sharing one texture. A null left by an earlier failure is filled in.
  if (cached == nullptr) cached = std::move(decoded);
  return cached;
}

std::shared_ptr<Texture> TextureCache::Find(std::string_view path) const {
  const auto found = textures_.find(std::string(path));
  return found != textures_.end() ? found->second : nullptr;
}

bool TextureCache::HasImageFile(std::string_view path) const {
  // A remembered failure answers false even when the file exists.
  if (auto found = textures_.find(std::string(path)); found != textures_.end()) {
    return found->second != nullptr;
  }
  return FileUtils::Exists(path);
}

SpriteFramePtr TextureCache::GetGreyFrame(const SpriteFramePtr& frame, Renderer& renderer) {
  if (!frame || frame->GetTexture() == nullptr) return frame;
  // Looked up by the frame's address, so two frame objects showing the same region get separate
  // grey copies.
  if (auto found = greys_.find(frame.Get()); found != greys_.end()) return found->second.grey;
  // The frame's region of the sheet in pixels; a turned frame lies on its side there.
  const Texture& texture = *frame->GetTexture();
  const float s = texture.GetScale();
  const Rect& r = frame->GetRect();
  // The rect holds the upright size, so a turned frame of 30 x 40 covers 40 x 30 on the sheet; at
  // scale 2 that is a region of 80 x 60 pixels.
  const Size region = frame->IsRotated() ? Size(r.size.height, r.size.width) : r.size;
  const auto piece = renderer.CopyTextureRect(
      texture, int(std::lround(r.origin.x * s)), int(std::lround(r.origin.y * s)),
      int(std::lround(region.width * s)), int(std::lround(region.height * s)), true);
  if (piece == nullptr) return frame;  // asked again on the next draw
  Grey& cached = greys_[frame.Get()];
  cached.colour = frame;
  // The piece holds just this region, so the rect starts at 0, 0. Its pixels still lie as they did
  // on the sheet, hence the upright size and the rotated flag are passed on unchanged.
  cached.grey = SpriteFrame::Make(piece, Rect({0, 0}, r.size), frame->IsRotated(),
                                  frame->GetOffset(), frame->GetOriginalSize(), frame->GetName());
  return cached.grey;
}

std::vector<TextureCache::Replacement> TextureCache::ReadAgain() const {
  std::vector<Replacement> replacements;
  for (const auto& [path, texture] : textures_) {
    // Absolute paths (downloads) belong to no picture set.
    if (texture == nullptr || path.empty() || path.front() == '/') continue;
    const FileUtils::Resolved file = FileUtils::Resolve(path);
    // The path still leads to the file the texture came from, so there is nothing to swap.
    if (file.fullPath == texture->GetSourcePath()) continue;
    std::shared_ptr<Texture> fresh = Texture::FromImageFile(file.fullPath);
    if (fresh == nullptr) {
      Log("TextureCache: not a readable image: %s; the one shown stays", file.fullPath.c_str());
      continue;
    }
    // The newly resolved file may have a different scale from the old one.
    fresh->SetScale(file.scale);
    replacements.push_back({path, texture, std::move(fresh)});
  }
  return replacements;
}

bool TextureCache::HasGreyLookDrawnLately(const Texture& texture, const Renderer& renderer) const {
  for (const auto& [frame, grey] : greys_) {
    // A grey copy has a texture of its own, so drawing it does not count as drawing the colour
    // texture. This finds the copies made from the given texture and asks about theirs.
    if (grey.colour->GetTexture().get() == &texture &&
        renderer.WasDrawnLately(*grey.grey->GetTexture())) {
      return true;
    }
  }
  return false;
}

void TextureCache::Replace(const std::vector<Replacement>& replacements) {
  for (const Replacement& r : replacements) textures_[r.path] = r.fresh;
  // The grey copies show the old pictures; GetGreyFrame makes them anew when next asked.
  greys_.clear();
}

void TextureCache::RemoveImage(std::string_view path) {
  const auto found = textures_.find(std::string(path));
  if (found == textures_.end()) return;
  // Drops just the cache's reference: a texture still held elsewhere lives on, and the next
  // AddImage of this path loads a separate one. Grey copies are left in place.
  textures_.erase(found);
}

void TextureCache::RemoveAll() {
  textures_.clear();
  greys_.clear();
}

}  // namespace tev
