// The running scene's node tree as JSON, for scripts and checks from outside: for every node
// its kind, tag, name, sprite frame name or text, position, anchor point, content size,
// scale, rotation, visibility, opacity, z-order and children.
#pragma once

#include <string>

namespace tev {
class Node;
}

namespace tev::desktop {

std::string DumpTree(const Node& root);

}  // namespace tev::desktop
