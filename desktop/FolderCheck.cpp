/*
 * Tries out the assets and writable folders and turns the first failure into a line of text.
 * Assets are tested by reading from the needed files, the writable folder by making, filling and
 * removing a small file. A writable folder that was missing stays behind once made.
 */
#include "desktop/FolderCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tev::desktop {

namespace {

namespace fs = std::filesystem;

// A folder path as the player typed or the program chose it, without the trailing slash.
std::string Shown(const std::string& folder) {
  // A lone "/" stays as it is, and only one trailing slash is dropped.
  return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

bool CanRead(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char byte;
  // Opening is not proof enough, since a directory can open as a stream on Linux. An empty file
  // passes: its one-byte read fails but sets eof.
  return in.is_open() && fs::is_regular_file(file) && (in.read(&byte, 1) || in.eof());
}

}  // namespace

std::optional<std::string> CheckAssetsFolder(const std::string& root,
                                             const std::vector<std::string>& needed) {
  std::error_code error;
  if (!fs::is_directory(root, error)) {
    return "the assets folder " + Shown(root) + " is not a folder (see --assets)";
  }
  for (const std::string& file : needed) {
    if (!CanRead(fs::path(root) / file)) {
      return "the assets folder " + Shown(root) + " cannot be used: " + file +
             " is missing or unreadable (see --assets)";
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckWritableFolder(const std::string& path) {
  const std::string folder = Shown(path);  // "file/" would not exist even as a file
  const std::string& shown = folder;
  std::error_code error;
  if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
    return "the writable folder " + shown + " is not a folder (see --writable)";
  }
  // create_directories returns false for a folder that already exists, so is_directory is asked
  // first.
  if (!fs::is_directory(folder, error) && !fs::create_directories(folder, error)) {
    return "cannot make the writable folder " + shown + ": " + error.message() +
           " (see --writable)";
  }
  // A file of our own, made, written and removed, as every save will be.
  const std::string probe = (fs::path(folder) / ".tevalon-write-check").string();
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const char text[] = "tevalon";
  // sizeof counts the closing zero, so all 8 bytes must go out; a short write fails the check.
  bool ok = fd >= 0 && write(fd, text, sizeof text) == ssize_t(sizeof text);
  int why = errno;
  // A failed write may be reported only at close. Testing `ok` keeps the first error's errno from
  // being replaced by a later one.
  if (fd >= 0 && close(fd) != 0 && ok) ok = false, why = errno;
  if (fd >= 0 && unlink(probe.c_str()) != 0 && ok) ok = false, why = errno;
  if (!ok) {
    return "cannot write in the writable folder " + shown + ": " + std::strerror(why) +
           " (see --writable)";
  }
  return std::nullopt;
}

}  // namespace tev::desktop
