// Sprite frames by name, fed by ".plist" sheets and by loose image files.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SheetLoader.h"
#include "engine/render/SpriteFrame.h"

namespace tev {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& GetInstance();

  // Adds every frame of the sheet at `plistPath` (its image beside it). A sheet that is
  // missing, malformed or whose frames fall outside its image adds nothing and is logged.
  // Loading the same sheet again is a no-op. A frame name already present is replaced.
  bool AddSpriteFramesWithFile(std::string_view plistPath);
  // Starts reading and decoding the sheets on worker threads and returns at once. They are
  // added, in this order and as AddSpriteFramesWithFile would, by the next call that asks
  // this cache anything, which waits for those not decoded yet; so a frame is always there
  // when it is looked up, and only the caller's thread ever changes the caches.
  void AddSpriteFramesInBackground(std::vector<std::string> plistPaths);

  // Null when there is no such frame.
  SpriteFramePtr GetSpriteFrameByName(std::string_view name) const;
  // An image file of that path when one exists, else the frame of that name, else null. Every
  // sprite of one packaged image shares its frame.
  SpriteFramePtr GetFrameFromFileOrName(std::string_view name) const;

  // The frame names of a loaded sheet, in sheet order.
  const std::vector<std::string>& GetFrameNames(const std::string& sheetPath) const;
  // The sheets loaded, by the paths they were asked for.
  std::vector<std::string> GetSheetPaths() const;

  // After the picture set changed and TextureCache took its images: the frames of these sheets
  // (read from the new set) and of the packaged images show the new pictures, each the same
  // frame object as before. A sheet that is broken there keeps its pictures (logged).
  void ShowNewPictures(SheetLoader& sheets);

  // Also abandons sheets still loading in the background.
  void RemoveAll();

 private:
  // Adds what the background loader has made; lookups are logically const.
  void FinishBackgroundSheets() const;
  bool AddSheet(LoadedSheet& loaded);
  // The sheet's frames, their images cached; none (logged) when it is broken.
  std::optional<std::vector<SpriteFramePtr>> MakeFrames(LoadedSheet& loaded) const;

  std::unordered_map<std::string, SpriteFramePtr> frames_;
  // Whole packaged images by their relative path.
  mutable std::unordered_map<std::string, SpriteFramePtr> imageFrames_;
  std::map<std::string, std::vector<std::string>> sheetFrames_;
  mutable std::unique_ptr<SheetLoader> loader_;
};

}  // namespace tev
