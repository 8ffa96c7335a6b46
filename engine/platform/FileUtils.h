// File access of the engine: packaged resources under the assets root, the player's files under
// the writable folder.
//
// Assets root: SetAssetsRoot, else $TEVALON_ASSETS, else the "assets" folder beside the
// executable's folder (build/bin/tevalon -> build/assets), else the installed one
// (PREFIX/games/tevalon -> PREFIX/share/tevalon/assets).
// Writable folder: SetWritablePath, else $TEVALON_WRITABLE, else $XDG_DATA_HOME/tevalon, else
// ~/.local/share/tevalon. It is created on first use.
//
// Paths: an absolute path is used as it stands; a relative one is relative to the assets root,
// and found in the finer set of pictures first when one is chosen (SetScaledAssets).
// Writes and removals need an absolute path (usually GetWritablePath() + name): packaged
// resources are never written.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tev {

class FileUtils {
 public:
  FileUtils() = delete;

  // Both folder paths end in '/'.
  static const std::string& GetAssetsRoot();
  static void SetAssetsRoot(const std::string& folder);
  static const std::string& GetWritablePath();
  static void SetWritablePath(const std::string& folder);
  // True for a path inside the writable folder: what is there came from the player or from
  // outside (downloads), never from the package.
  static bool IsInWritableFolder(std::string_view fullPath);

  // Pictures drawn at `scale` pixels per design unit, with their sheets, fonts and atlases,
  // under `folder` (relative to the assets root, the same names inside): relative paths are
  // looked for there first. Set at start-up before anything is read, or by a PictureSetSwitch,
  // which reads again what was read; an empty folder (the default) turns it off.
  static void SetScaledAssets(const std::string& folder, float scale);
  // Where a path is read from, and its pixels per design unit: a relative path found in the
  // finer set resolves there at that set's scale, else under the assets root at 1.
  struct Resolved {
    std::string fullPath;
    float scale = 1.0f;
  };
  static Resolved Resolve(std::string_view path);
  // The finer set's scale when one is chosen, else 1: what text drawn at run time follows.
  static float GetPictureScale();

  // Absolute paths as they are, relative ones under the assets root.
  static std::string FullPath(std::string_view path);

  // Empty when the file is missing or unreadable (not a regular file, no permission).
  static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path);
  // At most the first `limit` bytes.
  static std::optional<std::string> ReadText(std::string_view path,
                                             size_t limit = std::numeric_limits<size_t>::max());
  static bool Exists(std::string_view path);

  // Missing parent folders are created. Plain writes truncate the old file first, so a crash
  // midway can leave it short; use WriteAtomic for anything that must survive.
  static bool WriteBytes(std::string_view path, const void* data, size_t size);
  static bool WriteText(std::string_view path, std::string_view text);
  // All or nothing: the old content stays whole until the new one is on disk (temporary file
  // in the same folder, flushed and synced, renamed over the old one, folder synced).
  static bool WriteAtomic(std::string_view path, std::string_view content);
  // True when the file is gone afterwards (also when it never existed).
  static bool Remove(std::string_view path);
  // Removes the temporaries that atomic writes interrupted by a crash or a kill left in
  // `folder` (those of processes still running are theirs); returns how many went.
  static int RemoveWriteLeftovers(const std::string& folder);
};

}  // namespace tev
