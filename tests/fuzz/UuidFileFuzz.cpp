// The device identifier file, read as start-up reads it.
#include "engine/platform/FileUtils.h"
#include "state/FileManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = fuzz::BeginInput();
  if (!tev::FileUtils::WriteBytes(folder + "UUID", data, size)) fuzz::Fail("cannot write UUID");
  const std::string uuid = FileManager::GetInstance()->ReadUUID();
  // An empty identifier and one of exactly 99 characters both pass; a hundredth character or a
  // newline anywhere fails, whatever bytes the file held.
  if (uuid.size() > 99 || uuid.find('\n') != std::string::npos) {
    fuzz::Fail("the identifier is more than one line of 99 characters");
  }
  return 0;
}
