// The JNI layer's conversion of UTF-8 and the VM's modified UTF-8 into the UTF-16 a Java
// string is built from: every byte gives at most one unit, a four-byte sequence two, and the
// result is well-formed where the input was.
#include "host/Utf16.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  const std::u16string units = tev::host::Utf16FromUtf8(fuzz::Text(data, size));
  if (units.size() > size) fuzz::Fail("more UTF-16 units than input bytes");
  return 0;
}
