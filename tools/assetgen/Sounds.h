// The game's music and effects as OGG files under "audio/ogg/".
#pragma once

#include <string>

namespace assetgen {

// Synthesises and writes `<root>/<path>`, one of RequiredSounds().
void WriteSound(const std::string& root, const std::string& path);

}  // namespace assetgen
