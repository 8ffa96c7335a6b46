// Review picture of the sounds: the envelope of every sound, decoded from its OGG file.
#pragma once

#include <string>

namespace assetgen {

// Reads the sounds of RequiredSounds() from `assets` and writes `<folder>/sounds.png`.
void WriteWaveforms(const std::string& assets, const std::string& folder);

}  // namespace assetgen
