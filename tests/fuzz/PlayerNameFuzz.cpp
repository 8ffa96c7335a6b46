// A name as a peer or the host sends it, through the one name rule: what the rule lets
// through is readable, and a readable name comes through unchanged.
#include <string>
#include <string_view>

#include "match/PlayerName.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const std::string kept = tev::names::ReadableName(name);
  if (!kept.empty() && !tev::names::IsReadableName(kept))
    fuzz::Fail("what the rule lets through is not readable");
  if (tev::names::IsReadableName(name) && kept != name)
    fuzz::Fail("a readable name does not come through unchanged");
  if (kept.find('|') != std::string::npos) fuzz::Fail("a bar came through");
  return 0;
}
