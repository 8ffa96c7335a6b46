// Every file the program keeps in the writable folder, by name: the game's saved files, the
// settings store, and the desktop program's own. One list, so that what comes from outside
// (a downloaded picture) can be checked against all of them: none may ever take such a name.
#pragma once

#include <string_view>

#include "engine/storage/SettingsStore.h"

namespace WritableFiles {

constexpr const char* kUserFile = "userInfo.json";
constexpr const char* kHardFile = "hardwareInfo.json";
constexpr const char* kUuidFile = "UUID";
// Followed by the map number and ".txt".
constexpr const char* kGhostFilePrefix = "mapData_G";
// The desktop host's stand-in for the game service's saved game.
constexpr const char* kCloudSaveFile = "cloudSave.json";
// Where the desktop window stood last.
constexpr const char* kWindowPlacementFile = "window.json";

// True for a name on the list (the settings store's file included), or one that starts with
// such a name: a ghost file, or what the program sets aside or writes in place of a file.
inline bool IsKeptName(std::string_view name) {
  for (std::string_view kept : {kUserFile, kHardFile, kUuidFile, kGhostFilePrefix, kCloudSaveFile,
                                kWindowPlacementFile, tev::SettingsStore::kFileName}) {
    if (name.substr(0, kept.size()) == kept) return true;
  }
  return false;
}

}  // namespace WritableFiles
