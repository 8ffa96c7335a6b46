// POSIX file access. Errors are logged once with the path and errno text and reported as
// false or an empty optional; nothing here throws.
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/platform/Log.h"

namespace tev {

namespace fs = std::filesystem;

namespace {

// An empty folder stays empty instead of becoming "/", which would turn a relative prefix into the
// root of the file system. A folder that already ends in a slash gets no second one.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

std::string DefaultAssetsRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("TEVALON_ASSETS"); env != nullptr && *env != '\0') {
    return WithSlash(env);
  }
  std::error_code error;
  // The link /proc/self/exe names the running program whatever the working directory is. When it
  // cannot be read, the root falls back to "assets/" under the working directory.
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return "assets/";
  // A build tree (build/bin/tevalon, build/assets), else an installed tree
  // (PREFIX/games/tevalon, PREFIX/share/tevalon/assets).
  const fs::path prefix = exe.parent_path().parent_path();
  const fs::path installed = prefix / "share" / "tevalon" / "assets";
  // The installed folder is taken only when it exists and prefix/assets does not, so a build tree
  // wins over an installed one. With neither present the result is still prefix/assets, and later
  // reads simply find nothing.
  if (!fs::is_directory(prefix / "assets", error) && fs::is_directory(installed, error)) {
    return WithSlash(installed.string());
  }
  return WithSlash((prefix / "assets").string());
}

std::string DefaultWritablePath() {
  if (const char* env = std::getenv("TEVALON_WRITABLE"); env != nullptr && *env != '\0') {
    return WithSlash(env);
  }
  // Only an absolute XDG_DATA_HOME counts; an empty or relative one falls through to HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return WithSlash(std::string(xdg) + "/tevalon");
  }
  const char* home = std::getenv("HOME");
  return WithSlash(std::string(home != nullptr ? home : ".") + "/.local/share/tevalon");
}

// The default is worked out on the first call, not at program start, so the order in which static
// objects are built does not matter. The reference lets SetAssetsRoot replace the value in place.
std::string& AssetsRoot() {
  static std::string root = DefaultAssetsRoot();
  return root;
}

struct ScaledAssets {
  std::string folder;  // under the assets root, ending in '/'; empty when there is none
  float scale = 1.0f;
};

// Threads that read files (sounds decoded aside, sheets read aside) may resolve a path while the
// frame thread moves to another picture set.
std::mutex& ScaledMutex() {
  static std::mutex mutex;
  return mutex;
}

ScaledAssets& Scaled() {
  static ScaledAssets scaled;
  return scaled;
}

// Returns a copy, so the folder and the scale belong to the same set and the lock is not held
// during the file checks that follow.
ScaledAssets ScaledNow() {
  std::lock_guard<std::mutex> lock(ScaledMutex());
  return Scaled();
}

// The path in the finer set `scaled`, when there is one and the file is in it.
std::optional<std::string> ScaledPath(const ScaledAssets& scaled, std::string_view path) {
  if (scaled.folder.empty()) return std::nullopt;
  std::string full = AssetsRoot() + scaled.folder + std::string(path);
  struct stat info {};
  // Only a regular file counts as a hit; a directory of that name, or a file the set lacks, leaves
  // the caller to use the plain assets root.
  if (::stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return full;
}

std::string& WritablePath() {
  static std::string path = DefaultWritablePath();
  return path;
}

bool EnsureFolder(const fs::path& folder) {
  if (folder.empty()) return true;
  std::error_code error;
  // A folder that already exists is no error here, so callers can run this before each write.
  fs::create_directories(folder, error);
  if (error) {
    Log("FileUtils : cannot create folder %s : %s", folder.c_str(), error.message().c_str());
    return false;
  }
  return true;
}

// An atomic write's temporary is its file's name + this + the writer's process id + "-" + a
// count.
constexpr std::string_view kTemporaryMark = ".tmp";

// The writer's process id when `name` is an atomic write's temporary.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
  // The last mark is the one that counts, so a target whose own name contains ".tmp" still parses.
  // For "save.json.tmp4711-3" the tail is "4711-3" and the writer is 4711; a plain "save.tmp" has
  // no dash in its tail and is left alone.
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view tail = name.substr(mark + kTemporaryMark.size());
  const size_t dash = tail.find('-');
  const auto digits = [](std::string_view text) {
    // Ten digits are enough for any 32-bit process id or count, and keep std::stoll below from
    // overflowing and throwing.
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string_view::npos || !digits(tail.substr(0, dash)) ||
      !digits(tail.substr(dash + 1))) {
    return std::nullopt;
  }
  return static_cast<pid_t>(std::stoll(std::string(tail.substr(0, dash))));
}

bool IsAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

// Writes need a real destination outside the packaged resources.
bool CheckWritePath(std::string_view path) {
  if (IsAbsolute(path)) return true;
  Log("FileUtils : refused to write relative path %.*s", static_cast<int>(path.size()),
      path.data());
  return false;
}

// One write call may take only part of the data, so the loop moves on by what was accepted, and it
// retries when a signal interrupts. On false, errno still holds the reason for the caller to log.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Reads at most `limit` bytes from the start of the file.
template <typename Buffer>
std::optional<Buffer> ReadWhole(std::string_view path, size_t limit) {
  const std::string full = FileUtils::FullPath(path);
  const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // The check is made on the open descriptor, so it describes the very file that is read even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  Buffer buffer;
  buffer.resize(std::min(limit, static_cast<size_t>(info.st_size)));
  size_t filled = 0;
  for (;;) {
    // The size from fstat is only a first guess. A 10000-byte file fills the buffer, which then
    // grows to 14096; the next read returns 0 and the buffer is cut back to 10000. With a limit of
    // 100 the loop stops at 100 bytes without another read.
    if (filled == buffer.size()) {
      if (filled >= limit) break;
      buffer.resize(std::min(limit, buffer.size() + 4096));  // the file grew
    }
    const ssize_t got =
        ::read(fd, reinterpret_cast<char*>(buffer.data()) + filled, buffer.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Log("FileUtils : cannot read %s : %s", full.c_str(), std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  ::close(fd);
  buffer.resize(filled);
  return buffer;
}

}  // namespace

const std::string& FileUtils::GetAssetsRoot() {
  return AssetsRoot();
}

void FileUtils::SetAssetsRoot(const std::string& folder) {
  AssetsRoot() = WithSlash(folder);
}

const std::string& FileUtils::GetWritablePath() {
  static bool created = false;
  // The flag is set only on success, so a failed creation is tried again on the next call.
  if (!created) created = EnsureFolder(WritablePath());
  return WritablePath();
}

void FileUtils::SetWritablePath(const std::string& folder) {
  WritablePath() = WithSlash(folder);
  EnsureFolder(WritablePath());
}

bool FileUtils::IsInWritableFolder(std::string_view fullPath) {
  const std::string& folder = WritablePath();
  // The folder's closing slash is part of the comparison, so "/data/tevalon2/x" is not inside
  // "/data/tevalon/". The folder itself does not count as inside.
  return fullPath.size() > folder.size() && fullPath.substr(0, folder.size()) == folder;
}

void FileUtils::SetScaledAssets(const std::string& folder, float scale) {
  std::lock_guard<std::mutex> lock(ScaledMutex());
  // An empty folder also puts the scale back to 1, whatever scale was passed.
  Scaled() = folder.empty() ? ScaledAssets{} : ScaledAssets{WithSlash(folder), scale};
}

FileUtils::Resolved FileUtils::Resolve(std::string_view path) {
  if (IsAbsolute(path)) return {std::string(path), 1.0f};
  // One copy serves both the look-up and the scale, so a switch of sets in between cannot pair a
  // path with the wrong scale.
  const ScaledAssets scaled = ScaledNow();
  if (auto full = ScaledPath(scaled, path)) return {std::move(*full), scaled.scale};
  return {AssetsRoot() + std::string(path), 1.0f};
}

float FileUtils::GetPictureScale() {
  return ScaledNow().scale;
}

std::string FileUtils::FullPath(std::string_view path) {
  return Resolve(path).fullPath;
}

std::optional<std::vector<uint8_t>> FileUtils::ReadBytes(std::string_view path) {
  return ReadWhole<std::vector<uint8_t>>(path, std::numeric_limits<size_t>::max());
}

std::optional<std::string> FileUtils::ReadText(std::string_view path, size_t limit) {
  return ReadWhole<std::string>(path, limit);
}

bool FileUtils::Exists(std::string_view path) {
  struct stat info {};
  return ::stat(FullPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::WriteBytes(std::string_view path, const void* data, size_t size) {
  if (!CheckWritePath(path)) return false;
  const std::string full(path);
  if (!EnsureFolder(fs::path(full).parent_path())) return false;
  const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log("FileUtils : cannot open %s : %s", full.c_str(), std::strerror(errno));
    return false;
  }
  const bool written = WriteAll(fd, static_cast<const char*>(data), size);
  // Saved before close, which may overwrite errno. The log then names the write's error if writing
  // failed, else the one from close, which can report a delayed write failure.
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Log("FileUtils : cannot write %s : %s", full.c_str(),
        std::strerror(written ? errno : writeErrno));
    return false;
  }
  return true;
}

bool FileUtils::WriteText(std::string_view path, std::string_view text) {
  return WriteBytes(path, text.data(), text.size());
}

bool FileUtils::WriteAtomic(std::string_view path, std::string_view content) {
  if (!CheckWritePath(path)) return false;
  const std::string full(path);
  const fs::path folder = fs::path(full).parent_path();
  if (!EnsureFolder(folder)) return false;

  // Unique per process and call, so two writers never share a temporary.
  static std::atomic<unsigned> counter{0};
  const std::string temporary = full + std::string(kTemporaryMark) + std::to_string(::getpid()) +
                                "-" + std::to_string(counter++);
  // O_EXCL makes the call fail rather than reuse a file that already has this name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log("FileUtils : cannot create %s : %s", temporary.c_str(), std::strerror(errno));
    return false;
  }
  // The data must be on disk before the rename; otherwise a power cut could leave the new name
  // pointing at missing content.
  bool ok = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
  int failure = ok ? 0 : errno;
  // A close error counts only if nothing failed earlier, so the log names the first cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  // The temporary lies in the target's folder, hence on the same file system, where rename
  // replaces the old file in one step. Readers see the old content or the new, never a mix.
  if (ok && ::rename(temporary.c_str(), full.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    Log("FileUtils : cannot write %s : %s", full.c_str(), std::strerror(failure));
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself must reach the disk, or a power cut could bring the old file back.
  const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  // The new content already stands under its final name here, so a folder that cannot be opened
  // does not change the result.
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

// Looks only at the folder itself, not at subfolders, and returns 0 if it cannot be opened. Signal
// 0 sends nothing and only asks whether the process exists; EPERM means it does but belongs to
// another user. A leftover whose process id is in use again is therefore kept.
int FileUtils::RemoveWriteLeftovers(const std::string& folder) {
  std::error_code error;
  int removed = 0;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::optional<pid_t> writer = TemporaryWriter(entry->path().filename().string());
    if (!writer || !entry->is_regular_file(error)) continue;
    // A writer still running may be about to rename its temporary.
    if (*writer == ::getpid() || ::kill(*writer, 0) == 0 || errno == EPERM) continue;
    // Only files really removed are counted; one that cannot be unlinked is passed over without a
    // log line.
    if (::unlink(entry->path().c_str()) == 0) ++removed;
  }
  if (removed > 0) Log("FileUtils : removed %d leftovers of interrupted writes", removed);
  return removed;
}

bool FileUtils::Remove(std::string_view path) {
  if (!CheckWritePath(path)) return false;
  const std::string full(path);
  // ENOENT counts as success, so removing the same file twice is harmless.
  if (::unlink(full.c_str()) == 0 || errno == ENOENT) return true;
  Log("FileUtils : cannot remove %s : %s", full.c_str(), std::strerror(errno));
  return false;
}

}  // namespace tev
