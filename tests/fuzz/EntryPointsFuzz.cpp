// The entry points that carry a text, numbers or nothing, with the game's listeners live.
// Byte 0 picks the entry point; the rest is its text, or its numbers as bytes.
#include <string>

#include "bridge/EntryPoints.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Four bytes from `at`, most significant first, zeros past the end.
int NumberAt(const uint8_t* data, size_t size, size_t at) {
  uint32_t value = 0;
  for (size_t i = at; i < at + 4; ++i) value = value << 8 | (i < size ? data[i] : 0u);
  return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  fuzz::StartGame();
  if (size == 0) return 0;
  const std::string text(fuzz::Text(data + 1, size - 1));
  switch (data[0] % 11) {
    case 0:
      EntryPoints::doneAppName(text);
      break;
    case 1:
      EntryPoints::doneAppVersion(text);
      break;
    case 2:
      EntryPoints::doneGooPlayNation(text);
      break;
    case 3:
      EntryPoints::doneCountryCode(NumberAt(data, size, 1));
      break;
    case 4:
      EntryPoints::doneLangageCode(NumberAt(data, size, 1));
      break;
    case 5:
      EntryPoints::doneInappList(text);
      break;
    case 6:
      EntryPoints::doneGooPlayGameReady(text);
      break;
    case 7: {
      // Byte 1 is the map number, byte 2 the role, the rest the match text.
      const int map = size > 1 ? data[1] : 0;
      const int role = size > 2 ? data[2] : 0;
      EntryPoints::doneGooPlayGameStart(text.size() > 2 ? text.substr(2) : std::string(), map,
                                        role);
      break;
    }
    case 8:
      EntryPoints::GoldRwdVdAdEnd();
      break;
    case 9:
      EntryPoints::ItemRwdVdAdEnd();
      break;
    default:
      EntryPoints::doneGooPlaySavedgameLoad(text);
      break;
  }
  fuzz::StepGame(2);
  fuzz::CheckUserFileReads();
  return 0;
}
