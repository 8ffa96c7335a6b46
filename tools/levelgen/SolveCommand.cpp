/*
 * Runs one solve from the command line: checks the arguments, reads and parses the map, builds the
 * maze, solves it and prints the figures. Results go to stdout and errors to stderr. The exit code
 * is 0 only for a solved map, 2 for bad arguments and 1 for everything else, a proven lack of a
 * solution included.
 */
#include "SolveCommand.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Maze.h"
#include "Solver.h"
#include "TextFile.h"
#include "core/MapFile.h"

namespace levelgen {

namespace {

// Linux gives ru_maxrss in KiB. It is the peak of the whole process, not of the search alone.
long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

// argv[0] is the map file here, not the program name, so options start at index 1.
int RunSolveCommand(int argc, char** argv) {
  const char* usage = "usage: tevalon-levelgen solve FILE [--memory BYTES]\n";
  if (argc < 1) {
    std::fprintf(stderr, "%s", usage);
    return 2;
  }
  SolveLimits limits;
  for (int i = 1; i < argc; i += 2) {
    // The missing-value test must come before argv[i + 1] is parsed. strtoull gives 0 for text
    // that does not start with a number, so that is refused along with a plain 0.
    if (std::string(argv[i]) != "--memory" || i + 1 == argc ||
        std::strtoull(argv[i + 1], nullptr, 10) == 0) {
      std::fprintf(stderr, "%s", usage);
      return 2;
    }
    limits.memoryBytes = std::strtoull(argv[i + 1], nullptr, 10);
  }
  std::optional<std::string> bytes = ReadTextFile(argv[0]);
  if (!bytes) {
    std::fprintf(stderr, "cannot read %s\n", argv[0]);
    return 1;
  }
  std::string error;
  std::unique_ptr<MapFileData> map = ParseMapFile(*bytes, &error);
  if (!map) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  auto maze = Maze::Parse(map->rows, &error);
  if (!maze) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  SolveResult r = Solve(*maze, limits);
  const char* status = r.status == SolveStatus::kSolved       ? "solved (optimal)"
                       : r.status == SolveStatus::kNoSolution ? "no solution"
                                                              : "memory limit reached, unproven";
  std::printf("status     %s\n", status);
  if (r.status == SolveStatus::kSolved) {
    std::printf("solution   %s\n", r.solution.c_str());
    std::printf("moves      %d\npushes     %d\nbox changes %d\n", r.moves, r.pushes,
                CountBoxChanges(r.steps));
  }
  std::printf("expanded   %llu\ngenerated  %llu\ngroups of  %d boxes\n",
              static_cast<unsigned long long>(r.expanded),
              static_cast<unsigned long long>(r.generated), r.groupSize);
  std::printf("time       %.3f s\n", r.seconds);
  std::printf("memory     %.1f MiB search, %.1f MiB peak resident\n", r.peakBytes / 1048576.0,
              PeakRssKiB() / 1024.0);
  return r.status == SolveStatus::kSolved ? 0 : 1;
}

}  // namespace levelgen
