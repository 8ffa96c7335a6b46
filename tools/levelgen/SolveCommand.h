// `tevalon-levelgen solve FILE`: solves one map file and prints the solution and its figures.
#pragma once

namespace levelgen {

int RunSolveCommand(int argc, char** argv);

}  // namespace levelgen
