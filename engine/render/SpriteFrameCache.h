// Sprite frames by name, fed by ".plist" sheets and by loose image files.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace tev {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& GetInstance();

  // Adds every frame of the sheet at `plistPath` (its image beside it). A sheet that is
  // missing, malformed or whose frames fall outside its image adds nothing and is logged.
  // Loading the same sheet again is a no-op. A frame name already present is replaced.
  bool AddSpriteFramesWithFile(std::string_view plistPath);

  // Null when there is no such frame.
  SpriteFramePtr GetSpriteFrameByName(std::string_view name) const;
  // An image file of that path when one exists, else the frame of that name, else null.
  SpriteFramePtr GetFrameFromFileOrName(std::string_view name) const;

  // The frame names of a loaded sheet, in sheet order.
  const std::vector<std::string>& GetFrameNames(const std::string& sheetPath) const;

  void RemoveAll();

 private:
  std::unordered_map<std::string, SpriteFramePtr> frames_;
  std::map<std::string, std::vector<std::string>> sheetFrames_;
};

}  // namespace tev
