// Reads sprite sheets (the plist and its image's size; the pixels wait until something draws
// them) on worker threads, so a program can show its first frame while its sheets are read. The
// workers touch no cache and log nothing: the owner takes each finished sheet on its own thread. A
// fork waits until every loader is done: a child would inherit locks held by threads it does not
// have, and sheets no worker of its own would ever finish.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"

namespace tev {

struct LoadedSheet {
  struct Page {
    std::string imagePath;  // relative like the plist's: its folder + the image's name
    std::shared_ptr<Texture> texture;
  };
  std::string plistPath;  // as asked for
  std::optional<SpriteSheet> sheet;
  std::map<std::string, Page> pages;  // by the image name its frames give
  std::string error;                  // why `sheet` or a page's texture is missing
  float scale = 1.0f;                 // pixels per design unit of the set the plist was found in
};

class SheetLoader {
 public:
  // Starts on up to `threads` workers (at least one). Relative paths are resolved under the
  // assets root here, on the caller's thread.
  SheetLoader(std::vector<std::string> plistPaths, unsigned threads);
  // Abandons the sheets not started yet, lets those under way finish, and joins.
  ~SheetLoader();
  SheetLoader(const SheetLoader&) = delete;
  SheetLoader& operator=(const SheetLoader&) = delete;

  size_t GetCount() const { return sheets_.size(); }
  // Waits until sheet `index` is done; the caller may move what it needs out of it.
  LoadedSheet& Wait(size_t index);

 private:
  void Work();
  void Load(size_t index);
  void WaitForAll();
  static void WaitForAllLoaders();

  std::vector<LoadedSheet> sheets_;
  std::vector<std::string> fullPlistPaths_;
  std::unique_ptr<bool[]> done_;  // guarded by mutex_
  std::atomic<size_t> next_{0};
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<std::thread> workers_;
};

}  // namespace tev
