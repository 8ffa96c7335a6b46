/*
 * Turns a pair of file paths into one shared, read-only skeleton, reading the files on the first
 * request for that pair. Get looks in its map and hands a miss to Load, which reads both files,
 * parses the atlas before the animations that refer to it, and then asks the texture cache for the
 * page image. Entries are not dropped again, so a loaded skeleton stays in memory until the
 * process ends.
 */
#include "engine/skeleton/SkeletonCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

namespace tev {

namespace {

std::shared_ptr<const SkeletonData> Load(const std::string& jsonPath,
                                         const std::string& atlasPath) {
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
  // The slash is kept: "fx/bomb.atlas" gives "fx/", and a path without a slash gives no folder.
  const size_t slash = atlasPath.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : atlasPath.substr(0, slash + 1);
  // Without its page the skeleton still runs its timelines and end listeners; it draws nothing.
  data->page = TextureCache::GetInstance().AddImage(folder + data->atlas.pageFile);
  return data;
}

}  // namespace

SkeletonCache& SkeletonCache::GetInstance() {
  static SkeletonCache cache;
  return cache;
}

std::shared_ptr<const SkeletonData> SkeletonCache::Get(const std::string& jsonPath,
                                                       const std::string& atlasPath) {
  // The newline keeps the paths apart; without it "a" with "bc" would share an entry with "ab" and
  // "c".
  const std::string key = jsonPath + '\n' + atlasPath;
  if (const auto it = skeletons_.find(key); it != skeletons_.end()) return it->second;
  auto data = Load(jsonPath, atlasPath);
  skeletons_.emplace(key, data);
  return data;
}

}  // namespace tev
