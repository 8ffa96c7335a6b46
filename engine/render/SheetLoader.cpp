/*
 * Loads a list of sprite sheets on worker threads that draw their indices from one atomic counter.
 * Each worker fills its own slot of sheets_, then sets the slot's done_ flag under the mutex and
 * wakes the waiters; Wait hands the slot out after that. Live loaders are listed in a process-wide
 * set, which a fork handler walks to wait for them.
 */
#include "engine/render/SheetLoader.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/platform/FileUtils.h"
#include "engine/platform/ThreadPriority.h"

namespace tev {

namespace {

// Keeps the slash, so "ui/a.plist" gives "ui/"; a bare name gives an empty string.
std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Never destroyed: a loader held by another static may end after them.
std::mutex& LoadersMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}

std::set<SheetLoader*>& Loaders() {
  static auto* loaders = new std::set<SheetLoader*>();
  return *loaders;
}

}  // namespace

void SheetLoader::WaitForAllLoaders() {
  std::lock_guard<std::mutex> lock(LoadersMutex());
  for (SheetLoader* loader : Loaders()) loader->WaitForAll();
}

void SheetLoader::WaitForAll() {
  for (size_t i = 0; i < sheets_.size(); ++i) Wait(i);
}

SheetLoader::SheetLoader(std::vector<std::string> plistPaths, unsigned threads)
    : sheets_(plistPaths.size()), done_(new bool[plistPaths.size()]()) {
  Texture::PrepareDecoders();
  for (size_t i = 0; i < plistPaths.size(); ++i) {
    FileUtils::Resolved file = FileUtils::Resolve(plistPaths[i]);
    fullPlistPaths_.push_back(std::move(file.fullPath));
    sheets_[i].scale = file.scale;
    sheets_[i].plistPath = std::move(plistPaths[i]);
  }
  static std::once_flag atFork;
  std::call_once(atFork, [] { pthread_atfork(WaitForAllLoaders, nullptr, nullptr); });
  std::lock_guard<std::mutex> lock(LoadersMutex());
  Loaders().insert(this);
  // Never more workers than sheets: 8 threads for 3 sheets gives 3. An empty list still gets one,
  // which ends at once. They start last because they read the vectors filled above.
  const size_t count = std::clamp<size_t>(threads, 1, std::max<size_t>(sheets_.size(), 1));
  for (size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

SheetLoader::~SheetLoader() {
  {
    std::lock_guard<std::mutex> lock(LoadersMutex());
    // Must come before cancelling: a cancelled loader can leave sheets undone, and a fork waiting
    // for those would never return.
    Loaders().erase(this);
  }
  cancelled_ = true;
  for (std::thread& worker : workers_) worker.join();
}

// `index` must be below GetCount(). A sheet that failed is done too, so look at its `error`.
LoadedSheet& SheetLoader::Wait(size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&] { return done_[index]; });
  return sheets_[index];
}

void SheetLoader::Work() {
  MoveThisThreadBehindFrames();
  // Cancelling is checked between sheets, so one already begun is still finished and marked done.
  for (size_t index = next_++; index < sheets_.size() && !cancelled_; index = next_++) {
    Load(index);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_[index] = true;
    }
    // Waiters may want different sheets, so all are woken to check their own flag.
    finished_.notify_all();
  }
  Texture::ReleaseThreadState();
}

void SheetLoader::Load(size_t index) {
  LoadedSheet& out = sheets_[index];
  const std::string& plist = fullPlistPaths_[index];
  const auto xml = FileUtils::ReadText(plist);
  if (!xml) {
    out.error = "no such sheet";
    return;
  }
  out.sheet = ParseSpriteSheet(*xml, &out.error);
  if (!out.sheet) return;
  for (const SheetFrame& frame : out.sheet->frames) {
    // Frames sharing an image load it once.
    if (out.pages.count(frame.textureFileName) != 0) continue;
    LoadedSheet::Page& page = out.pages[frame.textureFileName];
    // The path kept is relative as asked for, while the image is read from the resolved folder.
    page.imagePath = Folder(out.plistPath) + frame.textureFileName;
    page.texture = Texture::FromImageFile(Folder(plist) + frame.textureFileName);
    if (page.texture == nullptr) {
      out.error = "no readable image " + page.imagePath;
      // Stops at the first unreadable image: `sheet` stays set, this page has a null texture and
      // later pages are absent.
      return;
    }
    page.texture->SetScale(out.scale);
  }
}

}  // namespace tev
