// `tevalon-levelgen verify DIR`: exits non-zero naming every stage that breaks a rule.
#pragma once

namespace levelgen {

int RunVerifyCommand(int argc, char** argv);

}  // namespace levelgen
