// tevalon-levelgen: makes, proves and checks the game's stage set.
#include <cstdio>
#include <cstring>

#include "GenerateCommand.h"
#include "SolveCommand.h"
#include "VerifyCommand.h"

// Picks the subcommand from the first argument and hands over what follows it, so each command
// finds its own first argument at argv[0]. With no known subcommand the usage goes to stderr and
// the exit code is 2.
int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "solve") == 0)
    return levelgen::RunSolveCommand(argc - 2, argv + 2);
  if (argc >= 2 && std::strcmp(argv[1], "generate") == 0)
    return levelgen::RunGenerateCommand(argc - 2, argv + 2);
  if (argc >= 2 && std::strcmp(argv[1], "verify") == 0)
    return levelgen::RunVerifyCommand(argc - 2, argv + 2);
  std::fprintf(
      stderr,
      "usage: tevalon-levelgen solve FILE [--memory BYTES]\n"
      "       tevalon-levelgen generate --out DIR [--manifest FILE] [--seed N] [--jobs N]\n"
      "       tevalon-levelgen verify DIR [--manifest FILE] [--prove] [--jobs N] [--memory "
      "BYTES]\n");
  return 2;
}
