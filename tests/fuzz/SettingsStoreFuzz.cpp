// The settings store's file: whatever lies in it, the store opens, and a value set and
// flushed is there when the store opens the file again.
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::BeginInput() + tev::SettingsStore::kFileName;
  for (const char* leftover : {"", "-journal", "-wal", "-shm", ".corrupt"}) {
    std::filesystem::remove(path + leftover);
  }
  if (!tev::FileUtils::WriteBytes(path, data, size)) fuzz::Fail("cannot write the store");
  bool persistent = false;
  {
    tev::SettingsStore store(path);
    store.GetString("gdpr_country", "");
    store.GetInt("cross_count", 0);
    store.SetInt("fuzz_written", 7);
    persistent = store.Flush() && store.IsPersistent();
  }
  if (persistent && tev::SettingsStore(path).GetInt("fuzz_written", 0) != 7) {
    fuzz::Fail("a flushed value was lost");
  }
  return 0;
}
