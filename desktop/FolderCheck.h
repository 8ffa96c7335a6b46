// Before the first frame, the two folders the program cannot play without: the packaged assets
// (every file the game needs at start-up readable) and the player's writable folder (a file
// can be made, written and removed there; a missing folder is made). Without these checks a
// broken assets folder showed a blank screen and an unusable writable folder lost every save
// without a word; now the program stops and says which and why, in one line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tev::desktop {

// Nothing when usable; else the line to show. `needed` is relative to `root`.
std::optional<std::string> CheckAssetsFolder(const std::string& root,
                                             const std::vector<std::string>& needed);
std::optional<std::string> CheckWritableFolder(const std::string& folder);

}  // namespace tev::desktop
