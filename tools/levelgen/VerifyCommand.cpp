/*
 * Turns the arguments after `verify` into one VerifyStageSet call, prints the problems to stdout,
 * and returns 0 for none, 1 for some, and 2 with the usage on stderr for bad arguments.
 */
#include "VerifyCommand.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Verify.h"

// The committed manifest of this source tree, unless the caller names another.
#ifndef LEVELGEN_MANIFEST
#define LEVELGEN_MANIFEST "tools/levelgen/manifest.tsv"
#endif

namespace levelgen {

int RunVerifyCommand(int argc, char** argv) {
  const char* usage =
      "usage: tevalon-levelgen verify DIR [--manifest FILE] [--prove] [--jobs N] [--memory "
      "BYTES]\n";
  if (argc < 1) {
    std::fprintf(stderr, "%s", usage);
    return 2;
  }
  std::string dir = argv[0];
  // A relative path such as the default is resolved against the working directory.
  std::string manifest = LEVELGEN_MANIFEST;
  bool prove = false;
  int jobs = 1;
  size_t memoryBytes = SolveLimits{}.memoryBytes;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // A flag without its value, or a count that is not above zero, matches no branch but the last:
    // `--jobs 0` prints the usage and returns 2.
    if (flag == "--manifest" && i + 1 < argc) {
      manifest = argv[++i];
    } else if (flag == "--jobs" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
      jobs = std::atoi(argv[++i]);
    } else if (flag == "--memory" && i + 1 < argc && std::strtoull(argv[i + 1], nullptr, 10) > 0) {
      memoryBytes = std::strtoull(argv[++i], nullptr, 10);
    } else if (flag == "--prove") {
      prove = true;
    } else {
      std::fprintf(stderr, "%s", usage);
      return 2;
    }
  }
  std::vector<std::string> problems = VerifyStageSet(dir, manifest, prove, jobs, memoryBytes);
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) std::printf("%s: every stage keeps every rule\n", dir.c_str());
  return problems.empty() ? 0 : 1;
}

}  // namespace levelgen
