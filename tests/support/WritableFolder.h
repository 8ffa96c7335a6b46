// Each test gets an empty writable folder of its own, so no case sees another's saved files.
#pragma once

#include <string>

// Empties (or makes) the folder of the running test, named "<suite>.<test>" inside
// TEVALON_WRITABLE (the system's temporary folder when that is unset), points the engine's
// writable path at it and returns it, ending in "/".
std::string UseFreshWritableFolder();
