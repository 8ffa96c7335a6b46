// The user file and the cloud save's text: a record that is accepted writes a text that reads
// back as the same record.
#include "state/FileManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  const FileManager* files = FileManager::GetInstance();
  const auto record = files->ParseUserFile_ToInfo(fuzz::Text(data, size));
  if (record == nullptr) return 0;
  const std::string written = files->ParseUserFile_ToStr(record.get());
  const auto again = files->ParseUserFile_ToInfo(written);
  if (again == nullptr) fuzz::Fail("an accepted record wrote a text that does not read back");
  if (files->ParseUserFile_ToStr(again.get()) != written) {
    fuzz::Fail("a record changed on its way through the file");
  }
  return 0;
}
