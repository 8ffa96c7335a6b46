// The device settings file: an accepted text writes one that reads back the same.
#include "state/SaveFileFormat.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  bool agreePresent = false;
  std::string error;
  const auto settings = HardwareInfoFromJson(fuzz::Text(data, size), &agreePresent, &error);
  if (settings == nullptr) return 0;
  const std::string written = HardwareInfoToJson(*settings);
  const auto again = HardwareInfoFromJson(written, &agreePresent, &error);
  if (again == nullptr || !agreePresent || HardwareInfoToJson(*again) != written) {
    fuzz::Fail("accepted settings do not survive a write and a read");
  }
  return 0;
}
