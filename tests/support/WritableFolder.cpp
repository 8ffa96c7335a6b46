/*
 * Builds a folder path from the running test's name, empties that folder and hands it to the
 * engine.
 */
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

std::string UseFreshWritableFolder() {
  // Null outside a running test, so call this from SetUp or a test body.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterised names hold "/", which would nest folders.
  std::replace(leaf.begin(), leaf.end(), '/', '_');
  const char* base = std::getenv("TEVALON_WRITABLE");
  // A variable set to nothing counts as unset.
  const fs::path folder =
      fs::path(base != nullptr && *base != '\0' ? base : fs::temp_directory_path().string()) / leaf;
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = folder.string() + "/";
  tev::FileUtils::SetWritablePath(path);
  return path;
}
