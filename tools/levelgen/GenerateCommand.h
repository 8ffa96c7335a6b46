// `tevalon-levelgen generate`: writes the stage files and the manifest, prints a summary.
#pragma once

namespace levelgen {

int RunGenerateCommand(int argc, char** argv);

}  // namespace levelgen
