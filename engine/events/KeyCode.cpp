// Key names, in the order of the enum.
#include "engine/events/KeyCode.h"

#include <cstring>
#include <iterator>

namespace tev {

namespace {
const char* const kNames[] = {"None", "Back", "Up", "Down", "Left", "Right", "Pause", "A", "B",
                              "C",    "D",    "E",  "F",    "G",    "H",     "I",     "J", "K",
                              "L",    "M",    "N",  "O",    "P",    "Q",     "R",     "S", "T",
                              "U",    "V",    "W",  "X",    "Y",    "Z"};
// The size check catches a missing or extra name but not two swapped ones, so a key inserted in
// the enum needs its name at the same position here.
static_assert(std::size(kNames) == static_cast<size_t>(KeyCode::Z) + 1, "one name per key");
}  // namespace

// The key is an unchecked index into the table, so it must be a declared KeyCode.
const char* KeyName(KeyCode key) {
  return kNames[static_cast<size_t>(key)];
}

KeyCode KeyFromName(const char* name) {
  if (name == nullptr) return KeyCode::None;
  for (size_t i = 0; i < std::size(kNames); ++i) {
    if (std::strcmp(kNames[i], name) == 0) return static_cast<KeyCode>(i);
  }
  return KeyCode::None;
}

}  // namespace tev
