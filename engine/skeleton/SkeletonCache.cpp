/*
 * Loads skeletons from an atlas and a JSON file and shares one object per pair of paths. Get
 * answers from the map or runs Load, storing even a null result. ReadPicturesAgain later swaps the
 * atlas and page inside the stored objects, so nodes already holding one see the new pictures
 * without asking again.
 */
#include "engine/skeleton/SkeletonCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

namespace tev {

namespace {

// Keeps the slash so that a page name can be appended: "fx/a.atlas" gives "fx/", and "a.atlas"
// gives an empty text.
std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Compares position by position: the same names in another order count as different, since a
// part's index would then pick the wrong region.
bool SameRegionNames(const SkeletonAtlas& a, const SkeletonAtlas& b) {
  if (a.regions.size() != b.regions.size()) return false;
  for (size_t i = 0; i < a.regions.size(); ++i) {
    if (a.regions[i].name != b.regions[i].name) return false;
  }
  return true;
}

std::shared_ptr<SkeletonData> Load(const std::string& jsonPath, const std::string& atlasPath) {
  const auto atlasText = FileUtils::ReadText(atlasPath);
  const auto jsonText = FileUtils::ReadText(jsonPath);
  if (!atlasText || !jsonText) {
    Log("Skeleton: cannot read %s", (!atlasText ? atlasPath : jsonPath).c_str());
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  if (std::string error = ParseSkeletonAtlas(*atlasText, data->atlas); !error.empty()) {
    Log("Skeleton: %s: %s", atlasPath.c_str(), error.c_str());
    return nullptr;
  }
  if (std::string error = ParseSkeletonJson(*jsonText, *data); !error.empty()) {
    Log("Skeleton: %s: %s", jsonPath.c_str(), error.c_str());
    return nullptr;
  }
  // Without its page the skeleton still runs its timelines and end listeners; it draws nothing.
  data->page = TextureCache::GetInstance().AddImage(Folder(atlasPath) + data->atlas.pageFile);
  return data;
}

}  // namespace

SkeletonCache& SkeletonCache::GetInstance() {
  static SkeletonCache cache;
  return cache;
}

std::shared_ptr<const SkeletonData> SkeletonCache::Get(const std::string& jsonPath,
                                                       const std::string& atlasPath) {
  // The line break keeps apart pairs that would otherwise join alike, such as "a" with "bc" and
  // "ab" with "c".
  const std::string key = jsonPath + '\n' + atlasPath;
  if (const auto it = skeletons_.find(key); it != skeletons_.end()) return it->second.data;
  auto data = Load(jsonPath, atlasPath);
  skeletons_.emplace(key, Entry{atlasPath, data});
  return data;
}

void SkeletonCache::ReadPicturesAgain() {
  for (auto& [key, entry] : skeletons_) {
    // A skeleton that failed to load is not tried again here.
    if (entry.data == nullptr) continue;
    const auto text = FileUtils::ReadText(entry.atlasPath);
    SkeletonAtlas atlas;
    std::string error = text ? ParseSkeletonAtlas(*text, atlas) : "cannot read it";
    // The animations name their regions by index.
    if (error.empty() && !SameRegionNames(atlas, entry.data->atlas)) error = "other regions";
    if (!error.empty()) {
      Log("Skeleton: %s: %s; the pictures shown stay", entry.atlasPath.c_str(), error.c_str());
      continue;
    }
    // The page is set before the atlas is moved away, because its path is built from the new
    // atlas.
    entry.data->page =
        TextureCache::GetInstance().AddImage(Folder(entry.atlasPath) + atlas.pageFile);
    entry.data->atlas = std::move(atlas);
  }
}

}  // namespace tev
