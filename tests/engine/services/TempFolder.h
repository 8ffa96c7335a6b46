// A fresh folder per test inside the suite's writable folder, so cases never see each other's
// files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"

inline std::string MakeTestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path folder =
      std::filesystem::path(tev::FileUtils::GetWritablePath()) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string() + "/";
}
