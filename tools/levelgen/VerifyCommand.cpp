#include "VerifyCommand.h"

#include <cstdio>
#include <string>

#include "Verify.h"

// The committed manifest of this source tree, unless the caller names another.
#ifndef LEVELGEN_MANIFEST
#define LEVELGEN_MANIFEST "tools/levelgen/manifest.tsv"
#endif

namespace levelgen {

int RunVerifyCommand(int argc, char** argv) {
  if (argc != 1 && !(argc == 3 && std::string(argv[1]) == "--manifest")) {
    std::fprintf(stderr, "usage: tevalon-levelgen verify DIR [--manifest FILE]\n");
    return 2;
  }
  std::string dir = argv[0];
  std::string manifest = argc == 3 ? argv[2] : LEVELGEN_MANIFEST;
  std::vector<std::string> problems = VerifyStageSet(dir, manifest);
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) std::printf("%s: every stage keeps every rule\n", dir.c_str());
  return problems.empty() ? 0 : 1;
}

}  // namespace levelgen
