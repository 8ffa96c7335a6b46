// The generator writes the same bytes on every run, so builds are reproducible and the
// asset folder only changes when the art's sources do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/tools/assetgen/AssetFiles.h"
#include "tools/assetgen/FrameList.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(Generator, SameBytesOnEveryRun) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("tevalon-assetgen-" + std::to_string(::getpid()));
  std::filesystem::remove_all(out);
  // The system font and SVG libraries keep caches until exit; they are not our leaks.
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const std::string command = std::string("\"") + TEVALON_ASSETGEN + "\" --out \"" + out.string() +
                              "\" --flags \"" + TEVALON_FLAG_SVGS + "\" 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const std::string& file : assetgen::RequiredFiles()) {
    const auto built = assettest::ReadAsset(file);
    ASSERT_TRUE(built) << file;
    EXPECT_TRUE(ReadFile(out / file) == *built) << file << " differs between two runs";
  }
  std::filesystem::remove_all(out);
}

}  // namespace
