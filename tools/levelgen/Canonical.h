// A stage's drawing up to rotation and mirroring, to find stages that are the same.
#pragma once

#include <string>
#include <vector>

namespace levelgen {

// The least of the eight turned and mirrored drawings, padded to a rectangle, as one string.
std::string CanonicalKey(const std::vector<std::string>& rows);

}  // namespace levelgen
