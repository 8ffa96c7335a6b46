// The packaged text file, for the language after start-up and for English.
#include "state/TextManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  for (const char* code : {"zh-CN", "en"}) {
    std::string error;
    ParseTextFile(fuzz::Text(data, size), code, &error);
  }
  return 0;
}
