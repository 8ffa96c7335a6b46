// The ghost file of a match map: accepted samples write a text that reads back the same.
#include "state/SaveFileFormat.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  std::string error;
  const auto samples = GhostListFromJson(fuzz::Text(data, size), &error);
  if (!samples) return 0;
  const auto again = GhostListFromJson(GhostListToJson(*samples), &error);
  if (!again || *again != *samples)
    fuzz::Fail("ghost samples changed on their way through the file");
  return 0;
}
