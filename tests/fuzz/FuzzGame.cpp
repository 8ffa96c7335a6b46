#include "tests/fuzz/FuzzGame.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bridge/NetworkManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "host/HeadlessGame.h"
#include "state/FileManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

namespace {

constexpr int kSplashFrames = 120;

// Sessions can hand the promotions any catalogue address: every transfer goes to a proxy of
// a scheme the HTTP client cannot speak, so it fails before any look-up or connection.
void KeepOffTheNetwork() {
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
    setenv(name, "none://0", 1);
  }
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
}

void Launch() {
  static const bool offline = (KeepOffTheNetwork(), true);
  (void)offline;
  if (!tev::host::StartHeadlessGame(tev::FileUtils::GetAssetsRoot(), BeginInput())) {
    Fail("the game did not start");
  }
  StepGame(kSplashFrames);
}

// The player's files of one who has cleared stage 1, and nothing left from a match.
void WriteStartFiles(const std::string& folder) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    // rfind with position 0 is a prefix test, so only names that begin with the text match.
    if (entry.path().filename().string().rfind("mapData_G", 0) == 0) {
      std::filesystem::remove(entry.path(), ignored);
    }
  }
  UserInfo player;
  player.saveCount = 3;
  player.moveList = {14};
  player.starList = {3};
  FileManager::GetInstance()->WriteUserFile(&player);
  FileManager::GetInstance()->WriteUUID("0F1E2D3C4B5A");
}

}  // namespace

void StartGame() {
  static const bool started = (Launch(), true);
  (void)started;
}

void RestartGame() {
  tev::host::EndHeadlessGame();
  WriteStartFiles(BeginInput());
  NetworkManager* network = NetworkManager::GetInstance();
  network->signedIn = network->enemyDisconnected = false;
  network->myRematch = network->enemyRematch = false;
  // Clock and seed are set before Launch, so the splash frames already run under them.
  tev::SetFixedClockMicroseconds(int64_t{1767225600} * 1000000);  // 2026-01-01
  tev::PinRandomSeed(1);
  Launch();
}

void StepGame(int frames) {
  tev::host::StepHeadlessGame(frames);
}

void CheckUserFileReads() {
  // A missing file passes; only one that exists and reads as null fails.
  if (tev::FileUtils::Exists(tev::FileUtils::GetWritablePath() + "userInfo.json") &&
      FileManager::GetInstance()->ReadUserFile() == nullptr) {
    Fail("the game wrote a user file that it cannot read");
  }
}

}  // namespace fuzz
