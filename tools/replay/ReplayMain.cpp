// tevalon-replay --map FILE [--moves STRING | --solution]
// Plays moves on a stage map file through the puzzle core and prints the outcome as JSON.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Replay.h"

namespace {

constexpr int kExitFailure = 2;

// Returns the exit code so that callers can report and leave in one statement. Messages go to
// stderr, leaving stdout for the JSON.
int Fail(const std::string& message) {
  std::fprintf(stderr, "tevalon-replay: %s\n", message.c_str());
  return kExitFailure;
}

// Binary mode keeps line endings as stored. An empty file gives an empty string, not nullopt, so
// ParseMapFile gets to judge it.
std::optional<std::string> ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
  const char* mapPath = nullptr;
  const char* moves = nullptr;
  bool useSolution = false;
  for (int i = 1; i < argc; ++i) {
    // A flag that needs a value but comes last fails this test and ends up as an unknown argument.
    // When a flag is repeated, the last value wins.
    if (std::strcmp(argv[i], "--map") == 0 && i + 1 < argc) {
      mapPath = argv[++i];
    } else if (std::strcmp(argv[i], "--moves") == 0 && i + 1 < argc) {
      moves = argv[++i];
    } else if (std::strcmp(argv[i], "--solution") == 0) {
      useSolution = true;
    } else {
      return Fail(std::string("unknown argument ") + argv[i] +
                  "; usage: tevalon-replay --map FILE [--moves STRING | --solution]");
    }
  }
  // Testing the pointer rather than the text means that even an empty --moves value conflicts with
  // --solution.
  if (mapPath == nullptr || (moves != nullptr && useSolution)) {
    return Fail("usage: tevalon-replay --map FILE [--moves STRING | --solution]");
  }

  const std::optional<std::string> bytes = ReadFile(mapPath);
  if (!bytes) return Fail(std::string("cannot read map ") + mapPath);
  std::string error;
  const auto map = ParseMapFile(*bytes, &error);
  if (map == nullptr) return Fail(std::string("cannot read map ") + mapPath + ": " + error);

  // With neither option the move string is empty, so the report shows the start position.
  const std::string report = ReplayMoves(*map, useSolution ? map->solution : moves ? moves : "");
  if (report.empty()) return Fail(std::string("cannot read map ") + mapPath + ": too large");
  std::printf("%s\n", report.c_str());
  return 0;
}
