// A cross build's tests run under a user-mode emulator, and so must every program of the build
// that a test starts itself: TEVALON_EMULATOR holds its command (scripts/test-cross sets it),
// which goes before the program. A native build has none. Header-only, so that suites which do
// not link the test support library use it too.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The emulator's words, to go before a program's argv; none in a native build.
inline std::vector<std::string> EmulatorWords() {
  std::vector<std::string> words;
  const char* command = std::getenv("TEVALON_EMULATOR");
  std::istringstream in(command ? command : "");
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The same, as the start of a shell command line ("" or the command and a space).
inline std::string EmulatorPrefix() {
  std::string prefix;
  for (const std::string& word : EmulatorWords()) prefix += word + ' ';
  return prefix;
}
