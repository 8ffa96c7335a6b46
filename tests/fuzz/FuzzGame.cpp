#include "tests/fuzz/FuzzGame.h"

#include "engine/platform/FileUtils.h"
#include "host/HeadlessGame.h"
#include "state/FileManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

void StartGame() {
  static const bool started = [] {
    if (!tev::host::StartHeadlessGame(tev::FileUtils::GetAssetsRoot(), BeginInput())) {
      Fail("the game did not start");
    }
    StepGame(120);  // past the splash
    return true;
  }();
  (void)started;
}

void StepGame(int frames) {
  tev::host::StepHeadlessGame(frames);
}

void CheckUserFileReads() {
  if (tev::FileUtils::Exists(tev::FileUtils::GetWritablePath() + "userInfo.json") &&
      FileManager::GetInstance()->ReadUserFile() == nullptr) {
    Fail("the game wrote a user file that it cannot read");
  }
}

}  // namespace fuzz
