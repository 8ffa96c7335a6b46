#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace fuzz {

namespace {

std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tevalon-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary folder");
  return pattern + "/";
}

void RemoveFolder();

// Never destroyed, so the exit handler that removes the folder still has its name.
const std::string& Folder() {
  static const std::string* folder = [] {
    auto* made = new std::string(MakeFolder());
    tev::FileUtils::SetWritablePath(*made);
    std::atexit(RemoveFolder);
    return made;
  }();
  return *folder;
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

const std::string& BeginInput() {
  // Never destroyed: the game logs from destructors that run at exit.
  static auto* quiet = new tev::LogCapture();
  quiet->Clear();
  return Folder();
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::abort();
}

}  // namespace fuzz
