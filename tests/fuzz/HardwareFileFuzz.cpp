// The device settings file: the settings read from any object, damaged members at their
// defaults, write a text that reads back the same and whole.
#include "state/SaveFileFormat.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  std::string error;
  const auto settings = HardwareInfoFromJson(fuzz::Text(data, size), &error);
  if (!settings) return 0;
  const std::string written = HardwareInfoToJson(settings->info);
  const auto again = HardwareInfoFromJson(written, &error);
  if (!again || !again->agreeKrPresent || !again->damage.empty() ||
      HardwareInfoToJson(again->info) != written) {
    fuzz::Fail("accepted settings do not survive a write and a read");
  }
  return 0;
}
