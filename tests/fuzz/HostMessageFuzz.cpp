// Lettered host messages, through the entry point the host calls, with the game's listeners
// live; then the frames in which the screens act on what they queued.
#include "bridge/entry/EntryPoints.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  fuzz::StartGame();
  EntryPoints::doneGooPlayMessage(reinterpret_cast<const signed char*>(data), size);
  fuzz::StepGame(2);
  fuzz::CheckUserFileReads();
  return 0;
}
