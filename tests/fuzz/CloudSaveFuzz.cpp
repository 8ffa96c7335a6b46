// A saved game from the game service, over a fresh record of save count 1: whatever is
// adopted must survive the next ordinary save and read back at the next start.
#include "bridge/entry/EntryPoints.h"
#include "state/FileManager.h"
#include "state/MainManager.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  fuzz::StartGame();
  UserInfo fresh;
  fresh.saveCount = 1;
  FileManager::GetInstance()->WriteUserFile(&fresh);
  MainManager::GetInstance()->InitUserInfoFromFile();

  EntryPoints::doneGooPlaySavedgameLoad(std::string(fuzz::Text(data, size)));
  fuzz::StepGame(1);
  MainManager::GetInstance()->WriteUserInfo(false, false);
  fuzz::CheckUserFileReads();
  return 0;
}
