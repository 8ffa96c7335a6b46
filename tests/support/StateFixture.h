// A fresh player for every test: an empty writable folder of its own, the wall clock standing
// at a known moment, a recording host that accepts the bridge's messages, and the log
// captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/JavaCall.h"
#include "engine/platform/Log.h"
#include "state/MainManager.h"

// Points the assets root elsewhere for one test.
class ScopedAssetsRoot {
 public:
  explicit ScopedAssetsRoot(const std::string& folder);
  ~ScopedAssetsRoot();

 private:
  std::string previous_;
};

// 2020-01-01 00:00:00 UTC.
constexpr int64_t kNewYear2020 = 1577836800;

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void SetNow(int64_t seconds, int64_t micros = 0);

  std::string PathOf(const std::string& name) const { return folder_ + name; }
  void WriteFile(const std::string& name, const std::string& content) const;
  // Empty when the file does not exist.
  std::string ReadFile(const std::string& name) const;
  bool FileExists(const std::string& name) const;
  // Names in the writable folder, sorted.
  std::vector<std::string> FileNames() const;

  // Runs start-up on whatever files the test has written.
  MainManager* InitPlayer();

  // The messages sent to the host, oldest first, as "code a b c" or "code text".
  std::vector<std::string> SentMessages() const;

  tev::RecordingJavaBackend host_;
  tev::LogCapture log_;

 private:
  std::string folder_;
};
