// Every entry point of the host, as a session: the input is a run of calls, each a byte that
// picks the entry point (or a wait), a byte of payload length and the payload (its text, its
// numbers as bytes, or its message), with two frames after each so the screens act on what
// they queued.
// Each session starts the game afresh on the main scene with the game's listeners live, so a
// session can open the matching popup, start a match, report the opponent and withdraw it.
#include <algorithm>
#include <string>
#include <string_view>

#include "bridge/entry/EntryPoints.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Four bytes from `at`, most significant first, zeros past the end.
int NumberAt(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = at; i < at + 4; ++i) {
    value = value << 8 | (i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u);
  }
  return static_cast<int>(value);
}

uint8_t ByteAt(std::string_view bytes, size_t at) {
  return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0;
}

void Call(uint8_t entry, std::string_view payload) {
  const std::string text(payload);
  switch (entry % 13) {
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
      EntryPoints::doneCountryCode(NumberAt(payload, 0));
      break;
    case 4:
      EntryPoints::doneLangageCode(NumberAt(payload, 0));
      break;
    case 5:
      EntryPoints::doneInappList(text);
      break;
    case 6:
      EntryPoints::doneGooPlayGameReady(text);
      break;
    case 7:  // byte 0 the map number, byte 1 the role, the rest the match text
      EntryPoints::doneGooPlayGameStart(text.size() > 2 ? text.substr(2) : std::string(),
                                        ByteAt(payload, 0), ByteAt(payload, 1));
      break;
    case 8:
      EntryPoints::GoldRwdVdAdEnd();
      break;
    case 9:
      EntryPoints::ItemRwdVdAdEnd();
      break;
    case 10:
      EntryPoints::doneGooPlaySavedgameLoad(text);
      break;
    case 11:
      EntryPoints::doneGooPlayMessage(reinterpret_cast<const signed char*>(payload.data()),
                                      payload.size());
      break;
    default:  // no call: the host waits 4 frames for each unit of byte 0
      fuzz::StepGame(4 * ByteAt(payload, 0));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  fuzz::RestartGame();
  std::string_view rest = fuzz::Text(data, size);
  while (rest.size() >= 2) {
    const uint8_t entry = ByteAt(rest, 0);
    const size_t length = std::min<size_t>(ByteAt(rest, 1), rest.size() - 2);
    Call(entry, rest.substr(2, length));
    rest.remove_prefix(2 + length);
    fuzz::StepGame(2);
  }
  fuzz::CheckUserFileReads();
  return 0;
}
