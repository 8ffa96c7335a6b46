// What the fuzz targets share. Each target is one file that defines LLVMFuzzerTestOneInput;
// it is linked with libFuzzer in the fuzzing build (scripts/fuzz) and with ReplayMain.cpp in
// the ordinary builds, where CTest runs it once over every committed input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Call first in every input. The first call makes a temporary writable folder for this
// process (removed at exit) and points the engine at it, so no input touches a player's
// files; every call drops the log lines of the input before, which are kept from stderr.
// Answers the folder, ending in '/'.
const std::string& BeginInput();

// Stops the process the way a sanitizer finding does, so libFuzzer saves the input.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
